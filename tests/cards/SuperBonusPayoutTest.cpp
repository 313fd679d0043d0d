// Super Bonus payouts in whole chips, exact at every stake the tables allow.
#include "cards/SuperBonusPayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

namespace {

using Custom::SuperBonusPayout;

// Checks the chips returned for a stake and a factor, and the net win, which is that return less
// the stake. Half chips are cut even at large stakes: 10,000,000,000,001 × 2.5 ends in 2.5 and
// pays 2, a digit that float arithmetic would lose.
TEST(SuperBonusPayout, PaysBetTimesFactorExactlyFromTheSmallestToTheLargestStake) {
    const std::vector<std::tuple<std::int64_t, float, std::int64_t>> cases{
        {10, 2.5f, 25},
        {10, 2.0f, 20},
        {15, 2.5f, 37}, // truncated toward zero
        {30, 201.0f, 6030},
        {1'000'000'000'000, 3.0f, 3'000'000'000'000},
        {1'000'000'000'000, 2.5f, 2'500'000'000'000},
        {10'000'000'000'001, 2.5f, 25'000'000'000'002},
        {200'000'000'000'000, 201.0f, 40'200'000'000'000'000},
    };
    for (const auto& [bet, factor, returned] : cases) {
        EXPECT_EQ(SuperBonusPayout::Returned(bet, factor), returned) << bet << " x " << factor;
        EXPECT_EQ(SuperBonusPayout::NetWin(bet, factor), returned - bet) << bet << " x " << factor;
    }
}

TEST(SuperBonusPayout, PaysNothingForNoStakeOrNoFactor) {
    EXPECT_EQ(SuperBonusPayout::Returned(0, 2.5f), 0);
    // A negative factor is held at zero; multiplied out, it would give -100.
    EXPECT_EQ(SuperBonusPayout::Returned(100, -1.0f), 0);
}

} // namespace
