// The game's generator: a seed replays its draws exactly, and the draws are uniform.
#include "cards/SeededRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

using Custom::SeededRandom;

// Holds the generator to a pinned sequence, to the limits of its ranges and to an even spread.
// Fixed seeds make the statistical checks give the same verdict on each run. Whole-number ranges
// leave out their high end, while float ranges may reach theirs, and a range that is empty or
// reversed answers with its low end.
TEST(SeededRandom, replaysTheSameDrawsForTheSameSeed) {
    SeededRandom random(42);
    std::vector<int> draws;
    for (int i = 0; i < 10; ++i) draws.push_back(random.Range(0, 52));
    // Pinned: a change here changes every replayed deal.
    EXPECT_EQ(draws, (std::vector<int>{4, 19, 35, 48, 51, 40, 37, 44, 39, 30}));
    EXPECT_FLOAT_EQ(random.Range(0.0f, 5.0f), 3.41226435f);

    // Seeding again must rewind a generator that has already given both whole and float draws: the
    // next pick is 4, the first of the pinned list.
    random.seed(42);
    EXPECT_EQ(random.Range(0, 52), 4);
    SeededRandom other(43);
    EXPECT_NE(other.Range(0, 1000000), SeededRandom(42).Range(0, 1000000));
}

TEST(SeededRandom, keepsWholeNumbersInsideTheirRangeAndGivesTheLowEndForAnEmptyOne) {
    SeededRandom random(7);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(3, 4), 3);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        sawLow = sawLow || v == -3;
        sawHigh = sawHigh || v == 3;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // This range is 2^32 - 1 wide, more than an int can hold, so subtracting the ends as ints
    // would overflow.
    const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(SeededRandom, drawsWholeNumbersUniformly) {
    SeededRandom random(11);
    std::array<int, 6> counts{};
    constexpr int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(random.Range(0, 6))];
    // Each value is expected 10000 times, with 10000 / 20 = 500 allowed either way.
    for (const int n : counts) EXPECT_NEAR(n, draws / 6, draws / 6 / 20); // within 5 %
}

TEST(SeededRandom, drawsFloatsUniformlyInsideTheClosedRange) {
    SeededRandom random(3);
    int aboveThree = 0;
    constexpr int draws = 50000;
    for (int i = 0; i < draws; ++i) {
        const float v = random.Range(0.0f, 5.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 5.0f);
        aboveThree += v > 3.0f;
    }
    // Values above 3 fill two fifths of 0 to 5, so 20000 are expected, give or take 500.
    EXPECT_NEAR(aboveThree, draws * 2 / 5, draws / 100); // the deal's bias chance at a streak of 0
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Range(4.0f, 1.0f), 4.0f) << "an empty range gives its low end";
}
