#pragma once
// Chips credited to a balance stop at the largest balance instead of wrapping: a credit never
// turns a balance into a smaller one. Every credit of the game goes through Add (the balance's
// own `+=` follows the same rule).
#include <cstdint>
#include <limits>

class ChipCredit {
public:
    static constexpr std::int64_t Add(std::int64_t balance, std::int64_t chips) {
        std::int64_t sum = 0;
        if (!__builtin_add_overflow(balance, chips, &sum)) return sum;
        return chips > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
};
