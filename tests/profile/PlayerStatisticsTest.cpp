/*
 * Checks the statistics object, its stored JSON form and the reset that clears it together with
 * the player's local counters. Writing and reading back must give an equal object, and reading
 * either takes over the members present in the text or, if the text is bad, changes nothing. The
 * reset works on LocalPlayer's static counters and on the statistics passed to it, then saves
 * both, so the record must be loaded first.
 */
#include "profile/ProfileFixture.h"

#include "profile/PlayerStatistics.h"
#include "profile/StatisticsReset.h"

namespace {

TEST(PlayerStatisticsTest, TheStoredFormHasTheTwelveMembersInOrderWithoutWhiteSpace) {
    PlayerStatistics stats;
    EXPECT_EQ(stats.ToJson(),
              R"({"TRoundNo":0,"TBetAmt":0,"TwinAmt":0,"UTournment":0,"uMultiplayer":0,"Winrate":0,)"
              R"("MaxBetNo":0,"MaxWinNo":0,"RewardNo":0,"BadgesNo":0,"TourPlayNo":0,"MpPlayedNo":0})");
    // Above the 32-bit range, so the counters have to be 64 bits wide in memory and in the text.
    stats.TRoundNo = 9000000000;
    stats.MpPlayedNo = 4;
    PlayerStatistics copy;
    ASSERT_TRUE(copy.FromJsonOverwrite(stats.ToJson()));
    EXPECT_EQ(copy, stats);
}

TEST(PlayerStatisticsTest, ReadingOverwritesOnlyTheMembersPresent) {
    PlayerStatistics stats;
    stats.RewardNo = 3;
    stats.TwinAmt = 8;
    // "unknown" is skipped without failing the read, and RewardNo, which the text does not
    // mention, keeps its 3.
    ASSERT_TRUE(stats.FromJsonOverwrite(R"({"TwinAmt":2,"BadgesNo":1,"unknown":5})"));
    EXPECT_EQ(stats.RewardNo, 3);
    EXPECT_EQ(stats.TwinAmt, 2);
    EXPECT_EQ(stats.BadgesNo, 1);
}

TEST(PlayerStatisticsTest, AnUnreadableTextChangesNothing) {
    engine::Log::SetEnabled(false);
    PlayerStatistics stats;
    stats.TRoundNo = 5;
    // The last text is the telling one: TwinAmt is good, but the fraction in BadgesNo spoils the
    // whole, so TwinAmt must stay 0. Members may be applied only after all of them have been read.
    for (const char* text : {"", "not json", R"({"TRoundNo":"many"})", R"({"TwinAmt":1,"BadgesNo":1.5})"}) {
        EXPECT_FALSE(stats.FromJsonOverwrite(text)) << text;
        EXPECT_EQ(stats.TRoundNo, 5);
        EXPECT_EQ(stats.TwinAmt, 0);
    }
    // Undoes the switch above, as the log setting is shared by the whole process.
    engine::Log::Reset();
}

using StatisticsResetTest = ProfileFixture;

TEST_F(StatisticsResetTest, TheResetClearsTheLocalCountersAndKeepsLifetimeCountersAndRewards) {
    LocalPlayer::LoadLocalPlayer();
    // Pointers to the static counters, so each group can be filled and checked in one loop. The
    // two groups start at 4 and 6, which tells a kept counter from a cleared one.
    std::int64_t* local[] = {&LocalPlayer::GamePlayedOfflineLocal, &LocalPlayer::WinsCountLocal, &LocalPlayer::PushCountLocal,
                             &LocalPlayer::FoldLocalCount, &LocalPlayer::LoseCountLocal, &LocalPlayer::BonusPlayLocalCount,
                             &LocalPlayer::BonusFoldLocalCount};
    std::int64_t* lifetime[] = {&LocalPlayer::GamePlayedOffline, &LocalPlayer::WinsCount, &LocalPlayer::LoseCount,
                                &LocalPlayer::FoldCount, &LocalPlayer::BonusPlayCount, &LocalPlayer::BonusFoldCount};
    for (auto* counter : local) *counter = 4;
    for (auto* counter : lifetime) *counter = 6;
    PlayerStatistics stats;
    stats.TRoundNo = stats.TwinAmt = stats.MaxBetNo = stats.MaxWinNo = stats.TourPlayNo = stats.MpPlayedNo = 7;
    stats.BadgesNo = 7;
    stats.RewardNo = 2;
    stats.uMultiplayer = 5;

    StatisticsReset::ResetStats(stats);

    for (auto* counter : local) EXPECT_EQ(*counter, 0);
    for (auto* counter : lifetime) EXPECT_EQ(*counter, 6);
    // Starts from a default object, so members not set here are expected to be 0, BadgesNo among
    // them. Only RewardNo and uMultiplayer outlive the reset.
    PlayerStatistics expected;
    expected.RewardNo = 2;
    expected.uMultiplayer = 5;
    EXPECT_EQ(stats, expected);
    // Looks at the flushed values, not the pending ones: the reset has to save by itself, and the
    // test calls no save after it.
    EXPECT_EQ(store->saved().at("_winslocal"), platform::CachedStoredSettings::Value(std::string("0")));
    EXPECT_EQ(store->saved().at("_wins"), platform::CachedStoredSettings::Value(std::string("6")));
    EXPECT_EQ(store->saved().at("_playerstats"), platform::CachedStoredSettings::Value(expected.ToJson()))
        << "the statistics in the same flush as the counters";
}

} // namespace
