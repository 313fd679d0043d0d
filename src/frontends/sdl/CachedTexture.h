#pragma once
// A texture made once and drawn many times, with a serial number that is never reused, so a
// frame can tell "the same picture" from "a new picture that happens to sit at the same address".
#include <cstdint>

struct SDL_Texture;

namespace sdl {

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t serial = 0;
};

} // namespace sdl
