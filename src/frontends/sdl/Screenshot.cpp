/*
 * Renders the engine's current tree once without a window and moves the resulting pixels between
 * memory and PNG files. A capture builds a temporary off-screen target and a scene renderer on it,
 * draws one frame and copies the pixels out, so nothing of SDL outlives the call. Every path uses
 * the same layout, four bytes per pixel in R, G, B, A order with no gaps between rows.
 */
#include "frontends/sdl/Screenshot.h"

#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/OffscreenRenderer.h"
#include "frontends/sdl/SceneRenderer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Engine.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace sdl {

Screenshot Screenshot::capture(const engine::Engine& engine, const PicturePainter& painter, std::shared_ptr<FontLibrary> fonts,
                               int width, int height) {
    Screenshot shot;
    OffscreenRenderer target(width, height);
    if (!target.ok()) return shot;
    // Declared after the target, so it is destroyed first and its textures go while their renderer
    // still exists.
    SceneRenderer renderer(target.renderer(), painter, std::move(fonts));
    renderer.draw(engine, CanvasViewport::fit(width, height));
    if (!renderer.read(shot.rgba, shot.width, shot.height)) shot.rgba.clear();
    return shot;
}

bool Screenshot::save(const std::filesystem::path& file) const {
    if (empty()) return false;
    // The surface borrows the bytes of rgba and only reads them here; freeing it leaves them
    // alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok) engine::Log::Error("cannot write the screenshot " + file.string() + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

std::optional<Screenshot> Screenshot::load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    Screenshot shot;
    shot.width = s->w;
    shot.height = s->h;
    shot.rgba.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4);
    SDL_LockSurface(s);
    // Copied row by row because a surface's pitch may be wider than its w * 4 bytes of pixels.
    for (int y = 0; y < s->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch, s->w * 4,
                    shot.rgba.begin() + static_cast<std::ptrdiff_t>(y) * s->w * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return shot;
}

std::uint32_t Screenshot::pixel(int x, int y) const {
    // Outside the picture the answer is 0, the same as for a transparent black pixel.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) | (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

} // namespace sdl
