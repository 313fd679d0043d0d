// window.ini as the SDL window reads it back: a placement it accepts is one it could have
// written, writes out and reads back the same, and, fitted to the displays, lies on one.
#include "fuzz/FuzzSupport.h"
#include "frontends/sdl/WindowPlacement.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto file = std::filesystem::temp_directory_path() / ("brindle-fuzz-window-" + std::to_string(::getpid()) + ".ini");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto placement = sdl::WindowPlacement::Load(file);
    if (!placement) return 0;
    const auto& p = *placement;
    FUZZ_CHECK(p.width >= 1 && p.height >= 1);
    for (const int v : {p.x, p.y, p.width, p.height}) FUZZ_CHECK(v >= -100000 && v <= 100000);

    FUZZ_CHECK(p.Save(file));
    const auto again = sdl::WindowPlacement::Load(file);
    FUZZ_CHECK(again && again->x == p.x && again->y == p.y && again->width == p.width && again->height == p.height &&
               again->fullScreen == p.fullScreen);

    const SDL_Rect displays[] = {{0, 0, 1920, 1080}, {1920, -200, 1280, 1024}};
    const auto fitted = p.fittedTo(displays);
    const SDL_Rect window{fitted.x, fitted.y, fitted.width, fitted.height};
    SDL_Rect overlap;
    FUZZ_CHECK(SDL_IntersectRect(&window, &displays[0], &overlap) == SDL_TRUE || SDL_IntersectRect(&window, &displays[1], &overlap) == SDL_TRUE);
    return 0;
}
