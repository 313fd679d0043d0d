#pragma once
// A straight (not premultiplied) colour of the art, each channel 0..1.
#include <algorithm>
#include <cstdint>

namespace art {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;

    // From 0xRRGGBB and an alpha.
    static constexpr Rgba hex(std::uint32_t rgb, float alpha = 1) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards white (amount > 0) or black (amount < 0), alpha kept.
    constexpr Rgba shade(float amount) const {
        const float t = amount < 0 ? -amount : amount;
        const float to = amount < 0 ? 0.0f : 1.0f;
        return {r + (to - r) * t, g + (to - g) * t, b + (to - b) * t, a};
    }
    // The colour a fraction t of the way to other, alpha included.
    constexpr Rgba mix(const Rgba& other, float t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
    }
    constexpr bool operator==(const Rgba&) const = default;
};

} // namespace art
