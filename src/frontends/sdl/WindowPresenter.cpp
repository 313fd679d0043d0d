/*
 * Picks a renderer by trying the requested kind and then simpler ones, and remembers whether it
 * draws on the window's surface, since that decides how Present shows a frame.
 */
#include "frontends/sdl/WindowPresenter.h"

#include "platform/engine/Log.h"

#include <string>
#include <vector>

namespace sdl {

WindowPresenter::WindowPresenter(SDL_Window* window, Drawing drawing, bool vsync) : window_(window) {
    if (drawing == Drawing::Surface) {
        // The surface goes to the display as it is, not through a GL texture of SDL's own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        onSurface_ = renderer_ != nullptr;
        if (!renderer_) engine::Log::Warning(std::string("no window surface to draw into: ") + SDL_GetError());
    }
    // Reached when acceleration was asked for or the surface failed. If the last attempt below
    // fails too, renderer_ stays null.
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

WindowPresenter::~WindowPresenter() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void WindowPresenter::Present(SceneRenderer& scene) {
    if (onSurface_) {
        const std::vector<SDL_Rect>& changed = scene.damaged();
        if (changed.empty()) return;
        SDL_RenderFlush(renderer_); // the software renderer queues its drawing until asked
        SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
        return;
    }
    // The back buffer's contents are undefined after a present, so the whole window is cleared
    // before the layer is shown.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    scene.show();
    SDL_RenderPresent(renderer_);
}

} // namespace sdl
