#include "cards/SuperBonusPayout.h"

#include <cmath>
#include <limits>

namespace Custom {

std::int64_t SuperBonusPayout::Returned(std::int64_t bet, float factor) {
    if (bet <= 0 || !(factor > 0)) return 0;
    const double doubled = static_cast<double>(factor) * 2.0;
    const auto halves = static_cast<std::int64_t>(std::llround(doubled));
    // Not a whole or half factor (none of the pay table's): the exact form does not apply, so
    // pay the nearest lower chip.
    if (std::fabs(doubled - static_cast<double>(halves)) > 1e-6) return static_cast<std::int64_t>(static_cast<long double>(bet) * factor);
    std::int64_t product = 0;
    if (__builtin_mul_overflow(bet, halves, &product)) return std::numeric_limits<std::int64_t>::max();
    return product / 2;
}

std::int64_t SuperBonusPayout::NetWin(std::int64_t bet, float factor) { return Returned(bet, factor) - bet; }

} // namespace Custom
