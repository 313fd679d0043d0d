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

// Built by the compiler, in one translation unit, before any code runs.
extern const MaskTables maskTables;

} // namespace Custom::detail
