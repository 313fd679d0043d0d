#pragma once
// SDL's software renderer drawing into a surface in memory: no display, no window. Screenshots,
// tests and benchmarks draw the game through one of these.
#include "frontends/sdl/SdlRuntime.h"

#include <SDL.h>

namespace sdl {

class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    SdlRuntime runtime_;
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace sdl
