#pragma once
// One drawing step of a frame, in output pixels: a texture (or a plain rectangle) with its
// colour, alpha, rotation and flip, and the pixels it can touch. Two frames' steps are compared
// to find what changed.
#include <SDL.h>

#include <cstdint>

namespace sdl {

struct DrawOp {
    const void* element = nullptr;     // who asked for it (identity across frames)
    std::uint8_t part = 0;             // which of the element's steps: picture, highlight, text
    SDL_Texture* texture = nullptr;    // nullptr: a plain rectangle of the colour
    std::uint64_t serial = 0;          // the texture's serial
    SDL_Rect src{0, 0, 0, 0};
    SDL_Rect dst{0, 0, 0, 0};
    double angle = 0;                  // degrees clockwise on screen, about `centre`
    SDL_Point centre{0, 0};            // relative to dst
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Rect bounds{0, 0, 0, 0};       // every pixel it may change

    bool sameLook(const DrawOp& o) const {
        return serial == o.serial && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h &&
               dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h && angle == o.angle &&
               centre.x == o.centre.x && centre.y == o.centre.y && flip == o.flip && color.r == o.color.r &&
               color.g == o.color.g && color.b == o.color.b && color.a == o.color.a && blend == o.blend;
    }
};

} // namespace sdl
