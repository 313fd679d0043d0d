#pragma once
// The width and height of an element's rectangle, in canvas units.

namespace engine {

struct Size {
    float width = 0, height = 0;
    constexpr bool operator==(const Size&) const = default;
};

} // namespace engine
