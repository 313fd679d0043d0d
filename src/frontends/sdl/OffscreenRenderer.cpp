/*
 * Sets up a memory surface and a software renderer over it; if either fails, renderer_ stays null,
 * which is logged and makes ok() false.
 */
#include "frontends/sdl/OffscreenRenderer.h"

#include "platform/engine/Log.h"

#include <string>

namespace sdl {

OffscreenRenderer::OffscreenRenderer(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) engine::Log::Error(std::string("no off-screen renderer: ") + SDL_GetError());
}

OffscreenRenderer::~OffscreenRenderer() {
    // The renderer goes first, as it draws into the surface.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

} // namespace sdl
