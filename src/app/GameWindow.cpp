/*
 * Runs the game in an SDL window or draws one frame of it to a file. Both paths start the SDL
 * runtime first and build a painter that letters the art with the same fonts the window or
 * screenshot uses. missingDisplay explains in words why a window cannot open, and returns an empty
 * string when it can.
 */
#include "app/GameWindow.h"

#include "art/ArtPainter.h"
#include "art/SpriteNames.h"
#include "frontends/sdl/FontLibrary.h"
#include "frontends/sdl/MixerAudioDevice.h"
#include "frontends/sdl/Screenshot.h"
#include "frontends/sdl/SdlRuntime.h"
#include "frontends/sdl/WindowFrontEnd.h"
#include "frontends/sdl/WindowPlacement.h"
#include "platform/AudioDevice.h"
#include "platform/engine/Engine.h"

#include <cstdlib>
#include <iostream>
#include <memory>

namespace app {
namespace {

// The art, lettered with the window's own fonts.
art::ArtPainter painterWith(const std::shared_ptr<sdl::FontLibrary>& fonts) {
    // The callback holds its own reference to the fonts, so they live as long as the painter or
    // any function copied from it.
    return art::ArtPainter([fonts](std::string_view text, int pixelHeight, bool bold) {
        auto c = fonts->coverage(text, pixelHeight, bold);
        return art::TextMask{c.width, c.height, std::move(c.alpha)};
    });
}

} // namespace

bool GameWindow::available() { return sdl::WindowFrontEnd::displayAvailable(); }

std::string GameWindow::missingDisplay() {
    const std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    // These drivers draw without a display, so neither variable is needed.
    if (driver == "dummy" || driver == "offscreen") return {};
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wayland || !*wayland))
        return "--window needs a display and neither DISPLAY nor WAYLAND_DISPLAY is set; --console plays in the terminal";
    // Past the check above at least one variable is non-empty, so when DISPLAY is unset or empty,
    // `wayland` is a usable string here.
    if (!available())
        return std::string("--window cannot open the display ") + (x && *x ? x : wayland) + "; --console plays in the terminal";
    return {};
}

int GameWindow::run(engine::Engine& engine, const std::filesystem::path& dataDir, bool accelerated) {
    // Declared first so that it is destroyed last, after the front end and the fonts.
    sdl::SdlRuntime runtime;
    // When the mixer does not open, the audio device installed earlier stays in place and the game
    // still runs.
    if (auto mixer = sdl::MixerAudioDevice::Open()) platform::AudioDevice::SetInstance(mixer);
    sdl::WindowFrontEnd::Options options;
    options.fonts = std::make_shared<sdl::FontLibrary>();
    options.painter = painterWith(options.fonts).function();
    options.iconPicture = art::Icon;
    options.placementFile = dataDir / sdl::WindowPlacement::FileName;
    if (accelerated) options.drawing = sdl::WindowPresenter::Drawing::Accelerated;
    sdl::WindowFrontEnd frontEnd(std::move(options));
    const int status = engine.Run(frontEnd);
    // Must come before `runtime` leaves scope; the local `mixer` pointer is already gone, so the
    // slot is not kept company by it.
    platform::AudioDevice::Reset(); // the mixer closes before SDL does
    return status;
}

bool GameWindow::screenshot(const engine::Engine& engine, const std::string& file) {
    // Outlives the fonts and the shot, which are declared after it.
    sdl::SdlRuntime runtime;
    auto fonts = std::make_shared<sdl::FontLibrary>();
    const sdl::Screenshot shot = sdl::Screenshot::capture(engine, painterWith(fonts).function(), fonts);
    if (!shot.save(file)) {
        std::cerr << "brindle: cannot write the screenshot " << file << "\n";
        return false;
    }
    return true;
}

} // namespace app
