#pragma once
// The chip amounts the gift panel offers. The service takes no chip gift above the largest
// (unless its operator says otherwise), and the game credits none above it.
#include <array>
#include <cstdint>

struct GiftAmounts {
    static constexpr std::array<std::int64_t, 4> offered{1000, 5000, 10000, 50000};
    static constexpr std::int64_t largest = offered.back();
};
