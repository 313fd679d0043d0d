#pragma once
// What a Super Bonus win pays, in whole chips. The factors are whole or halves (2, 2.5, 3, 16,
// 31, 201), so bet x factor is worked out exactly in 64-bit integers: a 32-bit float holds whole
// numbers exactly only up to 2^24 and would lose chips on the high tables.
#include <cstdint>

namespace Custom {

class SuperBonusPayout {
public:
    static std::int64_t Returned(std::int64_t bet, float factor); // bet x factor, stake included, truncated toward zero
    static std::int64_t NetWin(std::int64_t bet, float factor);   // what the win adds beyond the stake
};

} // namespace Custom
