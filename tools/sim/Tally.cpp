/*
 * Turns the exact sums into rates and 95 % intervals. Sums from separate sessions are merged
 * first, and only then does floating point come in, so the order of merging cannot change a
 * figure.
 */
#include "Tally.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

constexpr long double Z95 = 1.959963984540054L;

} // namespace

void BetTally::merge(const BetTally& other) {
    rounds += other.rounds;
    staked += other.staked;
    returned += other.returned;
    stakedSquares += other.stakedSquares;
    returnedSquares += other.returnedSquares;
    products += other.products;
}

std::optional<double> BetTally::rtp() const {
    if (staked <= 0) return std::nullopt;
    return static_cast<double>(static_cast<long double>(returned) / static_cast<long double>(staked));
}

std::optional<Interval> BetTally::ci95() const {
    // One round has no spread to measure, and n - 1 would divide by zero.
    if (rounds < 2 || staked <= 0) return std::nullopt;
    // Delta method for R/S: the spread of d = back - r x stake, over the mean stake.
    const long double n = static_cast<long double>(rounds);
    const long double r = static_cast<long double>(returned) / static_cast<long double>(staked);
    // The sum of squared d, expanded so that only running sums are needed. Stakes 10 and 10
    // returning 0 and 20 give r = 1 and 400 - 400 + 200 = 200, which is 10 squared twice.
    const long double squares = static_cast<long double>(returnedSquares) - 2 * r * static_cast<long double>(products) +
                                r * r * static_cast<long double>(stakedSquares);
    // Rounding can push a sum near zero slightly below it, and the square root needs it
    // non-negative.
    const long double variance = std::max(0.0L, squares / (n - 1));
    const long double meanStake = static_cast<long double>(staked) / n;
    const long double half = Z95 * std::sqrt(variance / n) / meanStake;
    return Interval{static_cast<double>(r - half), static_cast<double>(r + half)};
}

std::optional<double> Share::value() const {
    if (rounds <= 0) return std::nullopt;
    return static_cast<double>(hits) / static_cast<double>(rounds);
}

std::optional<Interval> Share::ci95() const {
    if (rounds <= 0) return std::nullopt;
    const long double n = static_cast<long double>(rounds);
    const long double p = static_cast<long double>(hits) / n;
    const long double z2 = Z95 * Z95;
    const long double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    // The z2 term keeps the width above zero even at p = 0: no hits in 100 rounds still gives an
    // upper end of about 0.037.
    const long double half = Z95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return Interval{static_cast<double>(centre - half), static_cast<double>(centre + half)};
}

} // namespace sim
