#pragma once
// How the window's frames reach the screen, and the renderer they are drawn with.
//
// Surface: SDL's software renderer draws straight into the window's own surface, which keeps
// its pixels between frames; only the rectangles that changed are handed to the display (on X
// a shared-memory copy of each), a frame with nothing changed hands over nothing, and no GL
// library is loaded. Accelerated: SDL's GPU renderer (OpenGL where there is one); frames go
// into a layer texture and the whole window is presented every frame.
#include "frontends/sdl/SceneRenderer.h"

#include <SDL.h>

namespace sdl {

class WindowPresenter {
public:
    enum class Drawing { Surface, Accelerated };

    // Makes the renderer; falls back to the accelerated renderer where the video driver has no
    // window surfaces, and to SDL's software renderer without a GPU. Check renderer().
    WindowPresenter(SDL_Window* window, Drawing drawing, bool vsync);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    bool onSurface() const { return onSurface_; }
    SceneRenderer::Target target() const { return onSurface_ ? SceneRenderer::Target::Output : SceneRenderer::Target::Layer; }

    // Shows what the scene drew last.
    void Present(SceneRenderer& scene);

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    bool onSurface_ = false;
};

} // namespace sdl
