// brindle-icon OUTDIR APPID: paints the application icon from the game's own art in the
// hicolor sizes, as OUTDIR/hicolor/NxN/apps/APPID.png. Run by the build; needs no display.
#include "art/ArtPainter.h"
#include "art/SpriteNames.h"
#include "frontends/sdl/FontLibrary.h"
#include "frontends/sdl/Screenshot.h"
#include "frontends/sdl/SdlRuntime.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

// Exits with 2 on a wrong argument count, 1 at the first icon that can't be written, and 0 once
// the whole list is saved. Icons saved before a failure stay on disk.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: brindle-icon OUTDIR APPID\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string id = argv[2];
    sdl::SdlRuntime runtime;
    auto fonts = std::make_shared<sdl::FontLibrary>();
    // The callback holds its own share of the font library, so the library lives as long as the
    // painter can ask for text.
    const art::ArtPainter painter([fonts](std::string_view text, int px, bool bold) {
        auto c = fonts->coverage(text, px, bold);
        return art::TextMask{c.width, c.height, std::move(c.alpha)};
    });
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        sdl::Screenshot picture;
        picture.width = picture.height = size;
        // Painted anew at this size instead of scaled from a larger picture.
        picture.rgba = painter.paint(art::Icon, size, size);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        if (!picture.save(out / "hicolor" / folder / "apps" / (id + ".png"))) {
            std::cerr << "brindle-icon: cannot write the " << folder << " icon under " << out.string() << "\n";
            return 1;
        }
    }
    return 0;
}
