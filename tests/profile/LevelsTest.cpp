/*
 * Checks the bracket, divisor and unlock tables of LevelRules, the way LocalPlayer adds progress,
 * and the chips LevelUpReward pays. Progress is a percentage: a chip is worth a step that shrinks
 * as the divisor grows, and at 100 the level rises by one and progress restarts at zero. The
 * bracket comes from the stored level and not from the one in memory, so a test that depends on it
 * saves first.
 */
#include "profile/ProfileFixture.h"

#include "profile/LevelRules.h"
#include "profile/LevelUpReward.h"

#include <cmath>

namespace {

using LevelsTest = ProfileFixture;

// The samples sit on the edges: 5 is still in bracket 1 while 6 opens bracket 2, and 91 is in the
// last one. Levels beyond the table stay in bracket 17, as 5000 shows.
TEST(LevelRulesTest, EachLevelFallsInTheBracketOfTheFirstEntryNotBelowIt) {
    struct Case { std::int64_t level; int bracket; };
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{5, 1}, Case{6, 2}, Case{9, 3}, Case{10, 3}, Case{13, 5}, Case{20, 6},
                         Case{46, 12}, Case{51, 13}, Case{90, 16}, Case{91, 17}, Case{100, 17}, Case{101, 17},
                         Case{5000, 17}}) {
        EXPECT_EQ(LevelRules::BracketIndex(c.level), c.bracket) << "level " << c.level;
    }
}

// The figures fit 400 plus 30 per level plus 90 per bracket: level 6 in bracket 2 gives 400 + 180
// + 180 = 760. From level 91 on the bracket stands still and only the level term grows.
TEST(LevelRulesTest, TheProgressDivisorGrowsWithLevelAndBracket) {
    struct Case { std::int64_t level; float divisor; };
    for (const Case c : {Case{1, 430}, Case{2, 550}, Case{5, 640}, Case{6, 760}, Case{10, 970}, Case{20, 1540},
                         Case{50, 2980}, Case{100, 4930}, Case{101, 4960}, Case{200, 7930}}) {
        EXPECT_EQ(LevelRules::ProgressDivisor(LevelRules::BracketIndex(c.level), c.level), c.divisor) << "level " << c.level;
    }
}

TEST(LevelRulesTest, ALevelUnlocksEveryTableWhoseUnlockLevelIsNotAboveIt) {
    EXPECT_EQ(LevelRules::UnlockedTableCount(1), 1);
    EXPECT_EQ(LevelRules::UnlockedTableCount(2), 2);
    EXPECT_EQ(LevelRules::UnlockedTableCount(11), 5);
    // 2999 and 3000 straddle the last unlock level: a table opens at exactly its own level.
    EXPECT_EQ(LevelRules::UnlockedTableCount(2999), 37);
    EXPECT_EQ(LevelRules::UnlockedTableCount(3000), 38);
    EXPECT_EQ(LevelRules::UnlockedTableCount(3, GameVar::TableLockArray), 3);
}

TEST_F(LevelsTest, FindIndexAnswersForTheStoredLevelNotTheOneInMemory) {
    LocalPlayer::LoadLocalPlayer();
    EXPECT_EQ(LocalPlayer::FindIndex(), 0); // nothing stored yet: level 1

    LocalPlayer::level = 100;
    LocalPlayer::SaveLocalPlayer();
    EXPECT_EQ(LocalPlayer::FindIndex(), 17);
    EXPECT_TRUE(logged("value of i 100"));
    EXPECT_TRUE(logged("index of 100is 17"));

    LocalPlayer::level = 5; // raised or lowered, but not saved yet
    // Level 5 belongs to bracket 1, so 17 can only come from the stored 100.
    EXPECT_EQ(LocalPlayer::FindIndex(), 17);
}

TEST_F(LevelsTest, OneTopChipAtLevelOneAddsFourHundredOverFourHundredThirty) {
    LocalPlayer::LoadLocalPlayer();
    LocalPlayer::AppendProgress(4, nullptr);
    EXPECT_NEAR(LocalPlayer::levelProgress, 400.0 / 430.0, 1e-5);
    EXPECT_EQ(LocalPlayer::level, 1);
}

TEST_F(LevelsTest, ReachingAHundredPercentRaisesTheLevelOnceAndDropsTheExcess) {
    LocalPlayer::LoadLocalPlayer();
    LocalPlayer::level = 7;
    // Without this save FindIndex would still answer for level 1, and the step would be worked out
    // with the wrong bracket.
    LocalPlayer::SaveLocalPlayer();
    const float step = LevelRules::ProgressForChip(1, LocalPlayer::FindIndex(), 7);
    LocalPlayer::levelProgress = 100.0f - step / 2; // the step carries it past the mark
    int levelUps = 0;
    LocalPlayer::AppendProgress(1, [&] {
        ++levelUps;
        EXPECT_EQ(LocalPlayer::level, 8); // the handler sees the new level
    });
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(LocalPlayer::level, 8);
    EXPECT_EQ(LocalPlayer::levelProgress, 0.0f);
}

TEST_F(LevelsTest, ProgressAtNinetyNinePointNinePlusAboutHalfAPercentGivesTheNextLevelAtZero) {
    LocalPlayer::LoadLocalPlayer();
    LocalPlayer::levelProgress = 99.9f;
    LocalPlayer::AppendProgress(2, nullptr); // 200 / 430, about 0.47 percent
    EXPECT_EQ(LocalPlayer::level, 2);
    EXPECT_EQ(LocalPlayer::levelProgress, 0.0f); // not 0.37
}

TEST_F(LevelsTest, TheFirstLevelUpAlwaysPays5500) {
    LocalPlayer::LoadLocalPlayer();
    // The draw runs from 1 to one below the new level. At level 2 only 1 is left, so each seed
    // gives 5000 + 1 * 500.
    for (int seed = 0; seed < 20; ++seed) {
        Custom::Random::Seed(static_cast<std::uint64_t>(seed));
        LocalPlayer::level = 2;
        // Grant adds to the balance, so it is zeroed in each round to see one payment alone.
        LocalPlayer::balance = 0;
        EXPECT_EQ(LevelUpReward::Grant(Custom::Random::instance()), 5500);
        EXPECT_EQ(LocalPlayer::balance, 5500);
    }
}

TEST_F(LevelsTest, LaterLevelUpsPayInStepsOf500FromADrawBelowTheNewLevel) {
    LocalPlayer::LoadLocalPlayer();
    LocalPlayer::level = 10;
    // FixedRandom clamps to the asked range: 1000 becomes 9, the largest draw below level 10, and
    // 0 further down becomes 1.
    FixedRandom highest(1000);
    EXPECT_EQ(LevelUpReward::Grant(highest), 5000 + 9 * 500);
    FixedRandom lowest(0);
    EXPECT_EQ(LevelUpReward::Grant(lowest), 5500);
    // Both payments land on the starting 50000, which makes 65000.
    EXPECT_EQ(LocalPlayer::balance, 50000 + 9500 + 5500);
}

TEST_F(LevelsTest, ALevelUpMarksTheUnlockTaskOnlyWhenTheFirstTaskSlotIsIdle) {
    FixedRandom random(1);
    LocalPlayer::level = 3;
    // A slot value other than 0 counts as busy. The second call differs only in this field, so the
    // slot alone decides the flag.
    LocalPlayer::Activetask1 = 2;
    LevelUpReward::Grant(random);
    EXPECT_FALSE(LocalPlayer::Dailyunlocktask);
    LocalPlayer::Activetask1 = 0;
    LevelUpReward::Grant(random);
    EXPECT_TRUE(LocalPlayer::Dailyunlocktask);
}

TEST(LevelRulesTest, TheLevelUpMessageNamesTheBonusInPlainDigits) {
    EXPECT_EQ(LevelRules::LevelUpMessage(5500), "Congratulations!\nNew Level unlocked.\n +5500 Bonus Chips");
}

} // namespace
