#pragma once
// A 2-D affine map of picture coordinates (x right, y down, pixels): shapes are drawn about the
// origin and placed with one of these.
#include <cmath>
#include <numbers>

namespace art {

struct Point {
    float x = 0, y = 0;
};

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0; // x' = a x + c y + tx, y' = b x + d y + ty

    static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotate(float degrees) { // clockwise on screen (y down)
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    }
    // This map applied after `first`.
    Affine after(const Affine& first) const {
        return {a * first.a + c * first.b, b * first.a + d * first.b, a * first.c + c * first.d,
                b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    bool flipsOrientation() const { return a * d - b * c < 0; }
};

} // namespace art
