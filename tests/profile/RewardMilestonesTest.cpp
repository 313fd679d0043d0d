// The reward milestones: goals, names and rewards, the check, the weekly rank and the stored form.
#include "profile/ProfileFixture.h"

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "profile/GameRewards.h"
#include "profile/RewardRules.h"

namespace {

using Rules = RewardRules;
using Status = RewardStatus::Status;

// Each step adds the percentage of the current value with the fraction dropped, so 101 at 10% goes
// 101, 111, 122. With dontdecrease the count is the number of steps; without it there is one step
// fewer. For example 20000 at 50% with count 3 gives 67500 after three steps, or 45000 after two.
TEST(RewardRulesTest, GetIncrementValueGrowsByTruncatedPercentSteps) {
    struct Case { std::int64_t base, percent; int count; bool dontdecrease; std::int64_t result; };
    // Counts that leave no step, such as 1 without dontdecrease, 0 or -4, return the base
    // unchanged. A negative base grows away from zero, -100 to -150 to -225. In the last case the
    // first step of 300% would already pass the 64-bit range, and the result stays at the largest
    // value instead of wrapping round.
    for (const Case c : {Case{20000, 50, 3, true, 67500}, Case{20000, 50, 3, false, 45000}, Case{20000, 50, 1, false, 20000},
                         Case{20000, 50, 0, true, 20000}, Case{20000, 50, -4, false, 20000}, Case{20000, 50, 8, true, 512577},
                         Case{101, 10, 2, true, 122}, Case{-100, 50, 2, true, -225},
                         Case{std::numeric_limits<std::int64_t>::max() / 2, 300, 5, true, std::numeric_limits<std::int64_t>::max()}}) {
        EXPECT_EQ(Rules::GetIncrementValue(c.base, c.percent, c.count, c.dontdecrease), c.result)
            << c.base << " " << c.percent << "% x" << c.count << (c.dontdecrease ? " dontdecrease" : "");
    }
}

TEST(RewardRulesTest, AFreshPlayerGetsTheFirstGoalsNamesAndRewards) {
    RewardData data;
    RewardStatus status;
    RewardPreviousTask goals;
    const Rules::Milestones m = Rules::SetRewards(data, status, goals);
    // SetRewards writes the goals into the record passed in and returns the names and rewards, so
    // both sides are checked after one call. The list order here follows the milestone numbers,
    // with the one-off milestones left out.
    EXPECT_EQ((std::vector<std::int64_t>{goals.LevelToset, goals.Betamount, goals.tablesunlocked, goals.PlayedTables,
                                         goals.ranktoset, goals.ClaimMystery, goals.ClaimBonus}),
              (std::vector<std::int64_t>{2, 1000000, 1, 1, 50, 10, 10}));
    const std::map<int, std::string> names{{0, "Reach level 2"}, {1, "Bet- 1M Chips"}, {2, "Unlock 1 Tables"}, {3, "Play 1 Tables"},
                                           {4, "First Flush"}, {5, "First Straight Flush"}, {6, "First Three Of A Kind"},
                                           {7, "First Straight"}, {8, "Rank 50 on  weekly leaderboard."}, {9, "Login Facebook"},
                                           {10, "Claim 10 Mystery Boxes"}, {11, "Claim 10 Bonuses"}};
    EXPECT_EQ(m.names, names);
    // The weekly rank, number 8, starts from 20000, while the other eleven milestones pay 10000.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(m.rewards.at(i), i == 8 ? 20000 : 10000) << "milestone " << i;
    // Setting goals must not complete or claim a milestone by itself, so the status still equals a
    // default one.
    EXPECT_EQ(status, RewardStatus{});
}

// Claims the milestone (as a claim leaves it) and renews the goals.
void claimAndRenew(int index, RewardData& data, RewardStatus& status, RewardPreviousTask& goals) {
    // StateOf gives write access to the status field of a milestone number, which counts from 0
    // while the fields count from task1, so WeeklyRank (8) is task9. The state has to be Collected
    // before SetRewards runs, because that is what makes it move the goal on.
    Rules::StateOf(status, index) = RewardStatus::Collected;
    Rules::SetRewards(data, status, goals);
}

// A repeating milestone moves to its next goal only when SetRewards finds it Collected. The test
// covers goals that follow a fixed sequence, goals that depend on a counter, and a one-off
// milestone that has no next goal.
TEST(RewardRulesTest, ClaimedRepeatingMilestonesGetTheirNextGoals) {
    RewardData data;
    RewardStatus status;
    RewardPreviousTask goals;
    Rules::SetRewards(data, status, goals);

    std::vector<std::int64_t> levels{goals.LevelToset}, tables{goals.tablesunlocked}, played{goals.PlayedTables};
    for (int claim = 0; claim < 3; ++claim) {
        // SetRewards runs three times in each round, yet each goal moves once per round, because a
        // renewal leaves the goals of unclaimed milestones where they are.
        claimAndRenew(Rules::Level, data, status, goals);
        claimAndRenew(Rules::UnlockTables, data, status, goals);
        claimAndRenew(Rules::PlayTables, data, status, goals);
        levels.push_back(goals.LevelToset);
        tables.push_back(goals.tablesunlocked);
        played.push_back(goals.PlayedTables);
    }
    EXPECT_EQ(levels, (std::vector<std::int64_t>{2, 5, 10, 15}));
    EXPECT_EQ(tables, (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(played, (std::vector<std::int64_t>{1, 3, 5, 7}));
    // Renewal also puts the state back to NotComplete; otherwise the new level goal would count as
    // claimed before it was reached.
    EXPECT_EQ(status.task1, RewardStatus::NotComplete);

    // The counter now equals the goal of 10, but the state is Complete and not Collected, so
    // renewing must not replace a goal whose reward is still to be claimed.
    data.mysterycount = 10;
    Rules::StateOf(status, Rules::MysteryBoxes) = RewardStatus::Complete;
    Rules::SetRewards(data, status, goals);
    EXPECT_EQ(goals.ClaimMystery, 10) << "a Complete goal waits for its claim";
    claimAndRenew(Rules::MysteryBoxes, data, status, goals);
    EXPECT_EQ(goals.ClaimMystery, 20);
    // The next goal is the first multiple of ten above the counter. With 27 bonuses claimed the
    // goal jumps from 10 to 30, since 20 would already be met.
    data.BonusCount = 27;
    claimAndRenew(Rules::Bonuses, data, status, goals);
    EXPECT_EQ(goals.ClaimBonus, 30);

    // A first hand has no further goal, so renewal leaves it Collected and the reward cannot be
    // claimed a second time.
    Rules::StateOf(status, Rules::FirstFlush) = RewardStatus::Collected;
    Rules::SetRewards(data, status, goals);
    EXPECT_EQ(status.task5, RewardStatus::Collected) << "first hands are paid once";
}

// The goal is the first table entry strictly greater than the total bet, so a bet of exactly
// 1000000 already moves on to 2000000. At 5000000000 no greater entry is left and the goal becomes
// -1, while the name shows the 1M entry.
TEST(RewardRulesTest, TheBetGoalIsTheNextTableEntryAboveTheTotalBet) {
    struct Case { std::int64_t bet; std::int64_t goal; const char* name; };
    for (const Case c : {Case{0, 1000000, "Bet- 1M Chips"}, Case{999999, 1000000, "Bet- 1M Chips"},
                         Case{1000000, 2000000, "Bet- 2M Chips"}, Case{12000000, 200000000, "Bet- 200M Chips"},
                         Case{4999999999, 5000000000, "Bet- 5B Chips"}, Case{5000000000, -1, "Bet- 1M Chips"}}) {
        // Each case starts from new records, so the goal depends on the bet alone and not on the
        // case before it.
        RewardData data;
        data.Bet = c.bet;
        RewardStatus status;
        RewardPreviousTask goals;
        // This call also fills goals, which the next check reads, so the two lines have to stay in
        // this order.
        EXPECT_EQ(Rules::SetRewards(data, status, goals).names.at(1), c.name) << c.bet;
        EXPECT_EQ(goals.Betamount, c.goal) << c.bet;
    }
}

// Each claim moves the rank goal one entry down the table and raises its reward by half, with
// fractions dropped. Goal 25 pays 20000 + 10000 = 30000, and the step from 151875 gives 227812 and
// not 227812.5.
TEST(RewardRulesTest, TheRankGoalWalksDownTheTableAndItsRewardGrowsWithIt) {
    RewardData data;
    RewardStatus status;
    RewardPreviousTask goals;
    Rules::Milestones m = Rules::SetRewards(data, status, goals);
    std::vector<std::int64_t> walked{goals.ranktoset}, rewards{m.rewards.at(8)};
    while (goals.ranktoset != 1) {
        Rules::StateOf(status, Rules::WeeklyRank) = RewardStatus::Collected;
        m = Rules::SetRewards(data, status, goals);
        walked.push_back(goals.ranktoset);
        rewards.push_back(m.rewards.at(8));
        // The table has nine goals, so this limit is not reached in a normal walk. It stops the
        // loop if the goal ever fails to arrive at 1.
        ASSERT_LT(walked.size(), 12u);
    }
    EXPECT_EQ(walked, (std::vector<std::int64_t>{50, 25, 20, 15, 10, 5, 3, 2, 1}));
    EXPECT_EQ(rewards, (std::vector<std::int64_t>{20000, 30000, 45000, 67500, 101250, 151875, 227812, 341718, 512577}));
    EXPECT_EQ(status.task9, RewardStatus::Collected) << "the last goal stays claimed";
    // There is no entry below rank 1, so a further renewal leaves both the goal and its name as
    // they are.
    m = Rules::SetRewards(data, status, goals);
    EXPECT_EQ(goals.ranktoset, 1);
    EXPECT_EQ(m.names.at(8), "Rank 1 on  weekly leaderboard.");
}

// Only the fill is limited to 1; the text shows the real count even past the goal, as in "3/2" and
// "25/20".
TEST(RewardRulesTest, ProgressTextsAndFillsAreCappedAtTheGoal) {
    RewardData data;
    data.Bet = 1500000;
    data.mysterycount = 25;
    data.rank = 12;
    data.FirstFlush = true;
    RewardPreviousTask goals;
    goals.LevelToset = 5;
    goals.Betamount = 2000000;
    goals.tablesunlocked = 2;
    goals.PlayedTables = 3;
    goals.Roomindex = {0, 4};
    goals.ranktoset = 15;
    goals.ClaimMystery = 20;
    goals.ClaimBonus = 10;
    // These facts come from the player and not from the reward data: level 4 gives "4/5", false
    // gives "0/1" for the Facebook login, 3 unlocked tables give "3/2", and 100 is the size of the
    // weekly board.
    const Rules::PlayerFacts player{4, false, 3, 100};
    struct Case { int index; const char* text; float fill; };
    // The bet fills 1500000 / 2000000 = 0.75, and the two tables in Roomindex fill 2/3 of a goal
    // of 3. Rank 12 is within the goal of 15 on a board of 100 players, so its fill is full.
    for (const Case c : {Case{0, "4/5", 0.8f}, Case{1, "1.5M/2M", 0.75f}, Case{2, "3/2", 1}, Case{3, "2/3", 2.0f / 3},
                         Case{4, "1/1", 1}, Case{5, "0/1", 0}, Case{8, "Rank 12", 1}, Case{9, "0/1", 0},
                         Case{10, "25/20", 1}, Case{11, "0/10", 0}}) {
        const Rules::Progress p = Rules::GetProgressText(c.index, data, goals, player);
        EXPECT_EQ(p.text, c.text) << "milestone " << c.index;
        EXPECT_FLOAT_EQ(p.fill, c.fill) << "milestone " << c.index;
    }
}

TEST(RewardRulesTest, ARankGoalCountsOnlyOnABoardOfMorePlayersThanTheGoalAndTheRowSaysSo) {
    // A reply of "0" is turned into 999999, a rank too poor for the goals here, because 0 would
    // otherwise compare as better than first place. A reply that is not a number, or is empty,
    // gives no rank at all.
    EXPECT_EQ(Rules::RankFromMessage("0"), 999999);
    EXPECT_EQ(Rules::RankFromMessage("17"), 17);
    EXPECT_EQ(Rules::RankFromMessage("seventeen"), std::nullopt);
    EXPECT_EQ(Rules::RankFromMessage(""), std::nullopt);
    struct Case { std::int64_t rank, goal, players; bool complete; const char* progress; };
    // A rank completes the goal when it is at least 1, no greater than the goal, and the board has
    // more players than the goal. Rank 50 for goal 50 therefore needs 51 players. A board of one
    // player gets its own text, and a board of 0 players is not complete but adds no note to the
    // rank.
    for (const Case c : {Case{999999, 50, 1000, false, "Rank 1000K"}, Case{0, 50, 1000, false, "Rank 0"},
                         Case{50, 50, 51, true, "Rank 50"}, Case{50, 50, 50, false, "Rank 50, needs 51 players"},
                         Case{1, 50, 1, false, "needs a shared server"}, Case{1, 2, 3, true, "Rank 1"},
                         Case{1, 2, 2, false, "Rank 1, needs 3 players"}, Case{3, 50, 0, false, "Rank 3"}}) {
        RewardData data;
        data.rank = c.rank;
        RewardPreviousTask goals;
        goals.ranktoset = c.goal;
        const Rules::PlayerFacts player{.weeklyPlayers = c.players};
        EXPECT_EQ(Rules::IsComplete(Rules::WeeklyRank, data, goals, player), c.complete)
            << "rank " << c.rank << " of " << c.players << ", goal " << c.goal;
        EXPECT_EQ(Rules::GetProgressText(Rules::WeeklyRank, data, goals, player).text, c.progress);
    }
}

// A stored goal of 0 lies outside the table. SetRewards raises it to 1 and leaves the milestone
// NotComplete, so the player still has to earn that rank.
TEST(RewardRulesTest, ADamagedRankGoalBelowOneIsTestedNotGranted) {
    RewardData data;
    RewardStatus status;
    RewardPreviousTask goals;
    goals.ranktoset = 0;
    Rules::SetRewards(data, status, goals);
    EXPECT_EQ(goals.ranktoset, 1);
    EXPECT_EQ(status.task9, RewardStatus::NotComplete);
}

// The component in an engine, over the player record.
class GameRewardsTest : public ProfileFixture {
protected:
    // The base set-up comes first because it clears the shared state and installs the store that
    // the load calls below depend on.
    void SetUp() override {
        ProfileFixture::SetUp();
        eng = std::make_unique<engine::Engine>();
        rewards = &eng->CreateElement("Rewards")->AddComponent<GameRewards>();
        LocalPlayer::LoadLocalPlayer();
        rewards->GetRewardData();
    }
    // The engine, and the component with it, goes before the base class resets the shared state,
    // so nothing in it outlives the test's store and clock.
    void TearDown() override {
        eng.reset();
        ProfileFixture::TearDown();
    }
    std::unique_ptr<engine::Engine> eng;
    // Not owned: it points to the component on the engine's element and is valid only while eng
    // lives.
    GameRewards* rewards = nullptr;
};

// CheckforRewardStatus returns the numbers of the milestones that are complete but not yet
// claimed, and stores the states and the unlocked table count as it goes. Until SetRewards has run
// it finds nothing to test.
TEST_F(GameRewardsTest, BeforeSetRewardsTheCheckTestsNothingAndAtLevel1OnlyTheUnlockedTableIsComplete) {
    LocalPlayer::level = 1;
    EXPECT_TRUE(rewards->CheckforRewardStatus().empty());
    EXPECT_EQ(GameRewards::RewardStatusEnum, RewardStatus{});

    rewards->SetRewards();
    EXPECT_EQ(rewards->CheckforRewardStatus(), (std::vector<int>{2})) << "table 0 unlocks at level 0";
    EXPECT_EQ(GameRewards::RewardsTaskVariable.TablesUnlocked, 1);
    EXPECT_EQ(GameRewards::RewardStatusEnum.task3, RewardStatus::Complete);

    LocalPlayer::level = 2;
    // One table played meets the first goal of 1. The 3 inserted here is a room index; the 3
    // reported below is the milestone number.
    GameRewards::Rewardprevious.Roomindex.insert(3);
    GameRewards::RewardStatusEnum.task3 = RewardStatus::Collected;
    EXPECT_EQ(rewards->CheckforRewardStatus(), (std::vector<int>{0, 3})) << "a claimed milestone is not reported again";
}

TEST_F(GameRewardsTest, TheWeeklyRankIsAskedOnlyWithAServerIdAndItsReplyServesTheNextCheck) {
    std::vector<std::string> asked;
    // The hook only notes the id, so no rank arrives by itself and the test plays the reply
    // through OnRankingReady.
    GameRewards::RequestWeeklyRank = [&](const std::string& id) { asked.push_back(id); };
    rewards->SetRewards();
    rewards->CheckforRewardStatus();
    EXPECT_TRUE(asked.empty());

    LocalPlayer::serverID = "42";
    EXPECT_TRUE(rewards->CheckforRewardStatus() == std::vector<int>{2});
    EXPECT_EQ(asked, (std::vector<std::string>{"42"}));
    rewards->OnRankingReady("0");
    EXPECT_EQ(GameRewards::RewardsTaskVariable.rank, 999999);
    rewards->OnRankingReady("not a rank");
    EXPECT_EQ(GameRewards::RewardsTaskVariable.rank, 999999) << "an unreadable reply changes nothing";
    // Rank 7 is within the goal of 50, so from here the board size alone decides: 1 and 20 players
    // are too few, 60 are enough.
    rewards->OnRankingReady("7", 1);
    EXPECT_EQ(rewards->CheckforRewardStatus(), (std::vector<int>{2})) << "first of one is no rank";
    rewards->OnRankingReady("7", 60);
    EXPECT_EQ(rewards->CheckforRewardStatus(), (std::vector<int>{2, 8}));
    // Milestone 8 was Complete after the previous check. The smaller board has to take that back,
    // since an unclaimed Complete state is tested again at each check.
    rewards->OnRankingReady("7", 20);
    EXPECT_EQ(rewards->CheckforRewardStatus(), (std::vector<int>{2}));
    EXPECT_EQ(GameRewards::RewardStatusEnum.task9, RewardStatus::NotComplete) << "a goal no longer met is not claimable";

    // Clearing the hook also removes its reference to the local list before that list goes out of
    // scope.
    GameRewards::RequestWeeklyRank = nullptr;
    EXPECT_NO_THROW(rewards->CheckforRewardStatus()) << "without a web client the request is skipped";
}

TEST_F(GameRewardsTest, TheRecordsAndTheStatisticsAfterARestartEqualThoseBeforeIt) {
    rewards->SetRewards();
    GameRewards::RewardsTaskVariable.Bet = 123456;
    GameRewards::RewardsTaskVariable.FirstStraight = true;
    GameRewards::RewardsTaskVariable.mysterycount = 3;
    GameRewards::RewardStatusEnum.task2 = RewardStatus::Collected;
    GameRewards::Rewardprevious.Roomindex = {1, 2};
    GameRewards::playerStats.TRoundNo = 17;
    GameRewards::playerStats.RewardNo = 2;
    GameRewards::playerStats.MaxWinNo = 4;
    // Copies are taken before the restart because the originals are class-wide values that the
    // reset clears and the load fills again.
    const RewardData data = GameRewards::RewardsTaskVariable;
    const RewardStatus status = GameRewards::RewardStatusEnum;
    RewardPreviousTask goals = GameRewards::Rewardprevious;
    const PlayerStatistics stats = GameRewards::playerStats;
    rewards->SaveRewardData();

    restart();
    // The class-wide records are emptied first, so the comparisons below can only succeed with
    // values read from the store.
    GameRewards::Reset();
    LocalPlayer::LoadLocalPlayer();
    rewards->GetRewardData();
    EXPECT_EQ(GameRewards::RewardsTaskVariable, data);
    EXPECT_EQ(GameRewards::RewardStatusEnum, status);
    EXPECT_EQ(GameRewards::playerStats, stats);
    goals.Roomindex.clear(); // the tables joined are counted per run
    EXPECT_EQ(GameRewards::Rewardprevious, goals);
    // The task list is not restored with the records: it is empty after the load, although
    // SetRewards ran on this same component earlier.
    EXPECT_TRUE(rewards->RewardsTask.empty());
}

} // namespace
