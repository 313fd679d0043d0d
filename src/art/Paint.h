#pragma once
// What a filled shape is coloured with: one colour, a linear or radial gradient of colour
// stops, or any function of the pixel position (grain, patterns).
#include "art/Affine.h"
#include "art/Rgba.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace art {

class Paint {
public:
    using Shader = std::function<Rgba(float x, float y)>;
    struct Stop {
        float at;
        Rgba color;
    };

    Paint(Rgba color) : kind_(Kind::Solid), color_(color) {} // NOLINT: a colour is a paint

    // Colour changes along the line from p0 to p1.
    static Paint linear(Point p0, Point p1, std::initializer_list<Stop> stops);
    static Paint vertical(float y0, float y1, Rgba top, Rgba bottom) { return linear({0, y0}, {0, y1}, {{0, top}, {1, bottom}}); }
    // Colour changes with the distance from centre, reaching the last stop at radius.
    static Paint radial(Point centre, float radius, std::initializer_list<Stop> stops);
    static Paint shader(Shader fn);

    bool solid() const { return kind_ == Kind::Solid; }
    const Rgba& color() const { return color_; }
    Rgba at(float x, float y) const; // the colour at a pixel centre

private:
    enum class Kind { Solid, Linear, Radial, Function };
    explicit Paint(Kind kind) : kind_(kind) {}
    Rgba ramp(float t) const;

    Kind kind_;
    Rgba color_;
    Point p0_, p1_;
    float radius_ = 1;
    std::vector<Stop> stops_;
    Shader shader_;
};

} // namespace art
