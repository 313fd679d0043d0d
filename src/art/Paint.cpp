/*
 * Works out a paint's colour at a given position. The factory functions fill in the fields their
 * kind needs; at() then reduces a gradient position to 0..1 and ramp() looks that up among the
 * stops.
 */
#include "art/Paint.h"

#include <algorithm>
#include <cmath>

namespace art {

Paint Paint::linear(Point p0, Point p1, std::initializer_list<Stop> stops) {
    Paint p(Kind::Linear);
    p.p0_ = p0;
    p.p1_ = p1;
    p.stops_ = stops;
    return p;
}

Paint Paint::radial(Point centre, float radius, std::initializer_list<Stop> stops) {
    Paint p(Kind::Radial);
    p.p0_ = centre;
    // Keeps the division in at() away from zero.
    p.radius_ = std::max(radius, 0.001f);
    p.stops_ = stops;
    return p;
}

Paint Paint::shader(Shader fn) {
    Paint p(Kind::Function);
    p.shader_ = std::move(fn);
    return p;
}

// Stops must be in ascending order, as the first one at or beyond t ends the search. Between stops
// at 0.55 and 1, t = 0.775 mixes them half and half.
Rgba Paint::ramp(float t) const {
    if (stops_.empty()) return color_;
    if (t <= stops_.front().at) return stops_.front().color;
    for (std::size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].at) {
            const Stop& a = stops_[i - 1];
            const Stop& b = stops_[i];
            const float span = b.at - a.at;
            return a.color.mix(b.color, span > 0 ? (t - a.at) / span : 1.0f);
        }
    }
    return stops_.back().color;
}

Rgba Paint::at(float x, float y) const {
    switch (kind_) {
    case Kind::Solid: return color_;
    case Kind::Linear: {
        const float dx = p1_.x - p0_.x, dy = p1_.y - p0_.y;
        const float len2 = dx * dx + dy * dy;
        // Projects the point onto the line: from y = 10 to 30, y = 15 gives 0.25. Coinciding ends
        // give the first stop.
        const float t = len2 > 0 ? ((x - p0_.x) * dx + (y - p0_.y) * dy) / len2 : 0.0f;
        return ramp(std::clamp(t, 0.0f, 1.0f));
    }
    case Kind::Radial: return ramp(std::clamp(std::hypot(x - p0_.x, y - p0_.y) / radius_, 0.0f, 1.0f));
    case Kind::Function: return shader_(x, y);
    }
    return color_;
}

} // namespace art
