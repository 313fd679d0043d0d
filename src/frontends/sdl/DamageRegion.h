#pragma once
// The parts of the screen that must be drawn again: where steps appeared, vanished, changed
// or moved in front of one another since the last frame. Nearby rectangles are merged; when
// the damage is large the whole screen is redrawn instead.
#include "frontends/sdl/DrawOp.h"

#include <vector>

namespace sdl {

class DamageRegion {
public:
    // What changed between two frames on a screen of this size.
    static DamageRegion between(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now, int width, int height);
    static DamageRegion whole(int width, int height);

    const std::vector<SDL_Rect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    bool full() const { return full_; }
    long area() const;

private:
    void add(const SDL_Rect& r);
    void merge(int width, int height);

    std::vector<SDL_Rect> rects_;
    bool full_ = false;
};

} // namespace sdl
