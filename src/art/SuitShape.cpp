#include "art/SuitShape.h"

#include "art/Palette.h"

#include <cmath>
#include <numbers>

namespace art {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// A heart in a unit box centred on the origin, 1 tall, tip down (y grows downwards).
Path heart() {
    std::vector<Point> p;
    const int n = 96;
    for (int i = 0; i < n; ++i) {
        const float t = 2 * Pi * static_cast<float>(i) / static_cast<float>(n);
        const float s = std::sin(t);
        const float x = 16 * s * s * s;
        const float y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        p.push_back({x / 29.0f, (y - 2.5f) / 29.0f});
    }
    return Path().polygon(p);
}

// The flared foot of a spade or club, from the centre down to the bottom edge (unit box).
Path stem() {
    Path s;
    s.moveTo(-0.05f, 0.05f).quadTo(-0.04f, 0.36f, -0.24f, 0.5f).lineTo(0.24f, 0.5f).quadTo(0.04f, 0.36f, 0.05f, 0.05f).close();
    return s;
}

} // namespace

Rgba SuitShape::colorOf(int suit) { return isRed(suit) ? palette::Red : palette::Ink; }

Path SuitShape::of(int suit, float cx, float cy, float size, bool inverted) {
    Path unit;
    switch (suit & 3) {
    case 0: { // spade: an upside-down heart on a flared foot
        unit.add(heart().transformed(Affine::translate(0, -0.09f).after(Affine::scale(0.98f, -0.8f))));
        unit.add(stem());
        break;
    }
    case 1: unit = heart(); break;
    case 2: { // diamond with gently curved sides
        unit.moveTo(0, -0.5f).quadTo(0.12f, -0.16f, 0.38f, 0).quadTo(0.12f, 0.16f, 0, 0.5f).quadTo(-0.12f, 0.16f, -0.38f, 0)
            .quadTo(-0.12f, -0.16f, 0, -0.5f).close();
        break;
    }
    default: { // club: three leaves on a foot
        unit.circle(0, -0.25f, 0.235f).circle(-0.255f, 0.09f, 0.235f).circle(0.255f, 0.09f, 0.235f);
        unit.polygon({{-0.12f, -0.1f}, {0.12f, -0.1f}, {0.1f, 0.14f}, {-0.1f, 0.14f}});
        unit.add(stem());
        break;
    }
    }
    Affine map = Affine::translate(cx, cy).after(Affine::scale(size, inverted ? -size : size));
    return unit.transformed(map);
}

} // namespace art
