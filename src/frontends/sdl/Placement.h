#pragma once
// Where an element sits on the canvas, carried down the tree while walking it (the same rule
// as Element::position, without walking up to the root for every element).
#include "platform/engine/Element.h"

#include <cmath>
#include <numbers>

namespace sdl {

struct Placement {
    float x = 0, y = 0;       // centre, canvas units
    float scaleX = 1, scaleY = 1;
    float eulerZ = 0;         // degrees, counter-clockwise

    // The placement of child, a child of the element placed here.
    Placement of(const engine::Element& child) const {
        Placement p;
        float lx = child.localPosition.x * scaleX, ly = child.localPosition.y * scaleY;
        if (eulerZ != 0) {
            const float r = eulerZ * std::numbers::pi_v<float> / 180.0f;
            const float c = std::cos(r), s = std::sin(r);
            const float rx = lx * c - ly * s, ry = lx * s + ly * c;
            lx = rx;
            ly = ry;
        }
        p.x = x + lx;
        p.y = y + ly;
        p.scaleX = scaleX * child.localScale.x;
        p.scaleY = scaleY * child.localScale.y;
        p.eulerZ = eulerZ + child.localEulerZ;
        return p;
    }

    // Whether a canvas point falls inside the element's (rotated, scaled) rectangle.
    bool contains(const engine::Element& e, float px, float py) const {
        float dx = px - x, dy = py - y;
        if (eulerZ != 0) {
            const float r = -eulerZ * std::numbers::pi_v<float> / 180.0f;
            const float c = std::cos(r), s = std::sin(r);
            const float rx = dx * c - dy * s, ry = dx * s + dy * c;
            dx = rx;
            dy = ry;
        }
        const float hw = e.size.width * std::abs(scaleX) / 2, hh = e.size.height * std::abs(scaleY) / 2;
        return std::abs(dx) <= hw && std::abs(dy) <= hh;
    }
};

} // namespace sdl
