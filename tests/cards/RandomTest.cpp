// The process-wide generator behind --seed.
#include "cards/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Custom {
namespace {

// Drives the process-wide generator through its static calls, using a short run of picks from 0 to
// 51 as the fingerprint by which two seedings are compared. Each test installs its own seed or
// source first and ends with Reset, because the generator is global and its state would otherwise
// leak into the next test.
std::vector<int> draws(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::Range(0, 52));
    return values;
}

TEST(Random, TheSameSeedReplaysTheSameDrawsAndAnotherSeedDoesNot) {
    Random::Seed(1234);
    const auto first = draws(20);
    Random::Seed(1234);
    EXPECT_EQ(draws(20), first);
    Random::Seed(1235);
    EXPECT_NE(draws(20), first);
    Random::Reset();
}

TEST(Random, DrawsStayInTheEnginesRanges) {
    Random::Seed(7);
    bool sawLow = false, sawHighestWhole = false;
    for (int i = 0; i < 2000; ++i) {
        const int whole = Random::Range(1000, 1010);
        ASSERT_GE(whole, 1000);
        ASSERT_LT(whole, 1010);
        // Over 2000 draws from ten values both ends are practically certain to appear, so a range
        // that lost 1000 or 1009 fails.
        sawLow |= whole == 1000;
        sawHighestWhole |= whole == 1009;
        const float f = Random::Range(0.25f, 0.75f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.75f);
    }
    EXPECT_TRUE(sawLow && sawHighestWhole);
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Reset();
}

TEST(Random, AnInstalledSourceAnswersEveryDrawUntilReset) {
    struct Fixed : Custom::RandomSource {
        int Range(int, int) override { return 3; }
        float Range(float, float) override { return 0.5f; }
    };
    Random::SetInstance(std::make_shared<Fixed>());
    EXPECT_EQ(Random::Range(0, 100), 3);
    EXPECT_EQ(Random::instance().Range(0.0f, 1.0f), 0.5f);
    Random::Reset();
    Random::Seed(99);
    const auto seeded = draws(5);
    Random::Reset();
    Random::Seed(99);
    EXPECT_EQ(draws(5), seeded);
    Random::Reset();
}

TEST(Random, ASeedFromTheDeviceIsReturnedSoTheRunCanBeReplayed) {
    const auto seed = Random::SeedFromDevice();
    // These draws must come before the reseeding below: they start from the device's seed, and the
    // returned value has to lead back to that same starting point.
    const auto values = draws(10);
    Random::Seed(seed);
    EXPECT_EQ(draws(10), values);
    Random::Reset();
}

} // namespace
} // namespace Custom
