#pragma once
// Look-up tables over 13-bit rank masks (bit r for rank r + 2), for the fast hand evaluator.
#include <array>
#include <cstdint>

namespace Custom::detail {

struct MaskTables {
    std::array<std::uint8_t, 8192> bits{};      // ranks in the mask
    std::array<std::uint16_t, 8192> straight{}; // the straight the showdown compares, four rank nibbles; 0 none
    std::array<std::uint16_t, 8192> top4{};     // the four highest ranks, highest in the top nibble
};

// The straight compared for a set of ranks is its highest run of four, and Ace, 4, 3, 2 only
// when there is no other run: exactly what the first passing window of the sorted hand gives.
constexpr MaskTables BuildMaskTables() {
    MaskTables t;
    for (std::uint32_t mask = 0; mask < 8192; ++mask) {
        int n = 0;
        std::uint32_t top = 0;
        for (int r = 12; r >= 0; --r) {
            if (!(mask >> r & 1u)) continue;
            if (n < 4) top |= static_cast<std::uint32_t>(r + 2) << (12 - 4 * n);
            ++n;
        }
        t.bits[mask] = static_cast<std::uint8_t>(n);
        t.top4[mask] = static_cast<std::uint16_t>(top);
        for (int r = 12; r >= 3 && t.straight[mask] == 0; --r) {
            const std::uint32_t run = 0xFu << (r - 3);
            if ((mask & run) == run)
                t.straight[mask] = static_cast<std::uint16_t>((r + 2) << 12 | (r + 1) << 8 | r << 4 | (r - 1));
        }
        constexpr std::uint32_t aceLow = 1u << 12 | 0x7u;
        if (t.straight[mask] == 0 && (mask & aceLow) == aceLow) t.straight[mask] = 0xE432;
    }
    return t;
}

// Built by the compiler, in one translation unit, before any code runs.
extern const MaskTables maskTables;

} // namespace Custom::detail
