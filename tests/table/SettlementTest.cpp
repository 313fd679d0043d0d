// The settlement of forced deals at table 0 with one chip of 10 on the Ante (and so 10 on the
// Super Bonus) and a Play of 10: the result texts, the labels, what the balance gets back and
// what the record counts.
#include "TableFixture.h"

#include <cctype>
#include <tuple>

namespace tabletest {
namespace {

// One row of the settlement table. The labels show the net win, while returned includes the stake:
// a label of $10 means 20 come back, Push means the 10 staked, and $0 means nothing.
struct Outcome {
    const char* what;
    const char* player;
    const char* dealer;
    const char* dealerName;   // result text 0
    const char* playerName;   // result text 1
    const char* message;      // result text 2
    const char* anteLabel;
    const char* playLabel;
    const char* superLabel;
    std::int64_t returned;    // chips back to the balance, stakes included
    // The list must match exactly, so an empty one demands that nothing is said.
    std::vector<std::string> spoken;
};

class Settlement : public TableFixture, public ::testing::WithParamInterface<Outcome> {};

TEST_P(Settlement, PaysTheRoundAndShowsIt) {
    const Outcome& o = GetParam();
    openTable(0, 1000);
    // The hands are fixed before the bet, so that the deal started by betAndDeal uses them.
    force(o.player, o.dealer);
    betAndDeal({"AnteBox"});
    decideAndSettle("bet1");
    EXPECT_EQ(result(2), o.message);
    // The win labels are numbered by line: 0 is the Ante, 1 the Super Bonus, 2 the Play and 3 the
    // Queens Up.
    EXPECT_EQ(winLabel(0), o.anteLabel);
    EXPECT_EQ(winLabel(2), o.playLabel);
    EXPECT_EQ(winLabel(1), o.superLabel);
    // The 30 staked are 10 each on Ante, Super Bonus and Play.
    EXPECT_EQ(balance(), 1000 - 30 + o.returned);
    EXPECT_EQ(totalWins(), "$" + std::to_string(o.returned));
    EXPECT_EQ(spoken, o.spoken);
    EXPECT_EQ(sessionUpdates, 1);
    EXPECT_EQ(result(0), o.dealerName);
    EXPECT_EQ(result(1), o.playerName);
}

// The rows cover a dealer who does not qualify against a better and a worse hand, then a tie, a
// win and a loss against one who does. In the tie the hands differ only in the fifth card, 3
// against 2, which does not decide the round.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, Settlement,
    ::testing::Values(
        Outcome{"a queen-high dealer against a pair: Ante pushed, Play paid, Super Bonus pushed", "5h 5s 9d 7c 2h",
                "Qd Jd 8s 6h 3c", "HIGH CARD", "5's PAIR ", "Dealer does not qualify", "Push", "$10", "Push", 10 + 20 + 10, {}},
        Outcome{"a queen-high dealer against a worse hand takes everything, silently", "Jh 9s 7d 5c 3h", "Qd Js 8s 6h 3c", "HIGH CARD",
                "HIGH CARD", "Dealer does not qualify", "$0", "$0", "$0", 0, {}},
        Outcome{"equal top four cards push Ante and Play", "Kh Qd 9s 5h 3c", "Kd Qs 9h 5c 2s", "HIGH CARD", "HIGH CARD", "It's a tie", "Push", "Push",
                "$0", 20, {"It's a push."}},
        Outcome{"a flush beats King-high: even money on both, 2.5 on the Super Bonus", "Ah 9h 7h 4h 2s", "Kd Qs 9c 5c 3d", "HIGH CARD",
                "FLUSH", "You win.", "$10", "$10", "$15", 40 + 25, {"You win."}},
        Outcome{"Kings beat fives: both lost, the pair pushes the Super Bonus", "5h 5s 9d 7c 2h", "Kd Ks 8s 6h 3c", "KING's PAIR ",
                "5's PAIR ", "You lose.", "$0", "$0", "Push", 10, {"You lose."}}),
    [](const ::testing::TestParamInfo<Outcome>& info) {
        std::string name;
        // Test names may hold only letters, digits and underscores, so spaces and punctuation are
        // replaced. The texts must still differ after that. The cast is needed because isalnum is
        // undefined for negative character values.
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

class SettlementCounts : public TableFixture {};

TEST_F(SettlementCounts, AWinAgainstAQualifyingDealerCountsTheStreakAndTheFirstFlush) {
    openTable(0, 1000);
    force("Ah 9h 7h 4h 2s", "Kd Qs 9c 5c 3d");
    betAndDeal({"AnteBox"});
    decideAndSettle("bet1");
    // Lastplayerwin and LastWin trade places with the result: 1 and 0 after this win, 0 and 1
    // after the loss below.
    EXPECT_EQ(LocalPlayer::Lastplayerwin, 1);
    EXPECT_EQ(LocalPlayer::LastWin, 0);
    EXPECT_EQ(LocalPlayer::WinsCount, 1);
    EXPECT_EQ(LocalPlayer::WinsCountLocal, 1);
    EXPECT_EQ(LocalPlayer::GamePlayedOfflineLocal, 1);
    EXPECT_EQ(GameRewards::playerStats.TwinAmt, 1);
    EXPECT_TRUE(GameRewards::RewardsTaskVariable.FirstFlush);
    // The win count is stored as text, so it is compared with the string and not with a number.
    EXPECT_EQ(store->saved().at("_wins"), platform::MemoryStoredSettings::Value(std::string("1")));

    press("Clear");
    ASSERT_TRUE(waitFor("Deal", 5));
    // The loss is played at the same table, so it has to end the streak left by the first round.
    force("5h 5s 9d 7c 2h", "Kd Ks 8s 6h 3c");
    betAndDeal({"AnteBox"});
    decideAndSettle("bet1");
    EXPECT_EQ(LocalPlayer::Lastplayerwin, 0);
    EXPECT_EQ(LocalPlayer::LastWin, 1);
    EXPECT_EQ(LocalPlayer::LoseCount, 1);
    EXPECT_EQ(GameRewards::playerStats.MpPlayedNo, 1);
}

TEST_F(SettlementCounts, AFlushWonAgainstANonQualifyingDealerMarksNoFirstFlush) {
    openTable(0, 1000);
    // A Queen in place of the King is enough to keep this dealer from qualifying, while the
    // player's flush stays the same.
    force("Ah 9h 7h 4h 2s", "Qd Js 9c 5c 3d");
    betAndDeal({"AnteBox"});
    decideAndSettle("bet1");
    EXPECT_EQ(result(2), "Dealer does not qualify");
    // The pushed Ante and the paid Play give 10 + 20 = 30, and the Super Bonus pays its 25 for the
    // flush whether or not the dealer qualifies.
    EXPECT_EQ(balance(), 1000 - 30 + 30 + 25);
    EXPECT_FALSE(GameRewards::RewardsTaskVariable.FirstFlush);
    EXPECT_EQ(LocalPlayer::Lastplayerwin, 0) << "the streak only counts qualifying dealers";
}

TEST_F(SettlementCounts, QueensUpPaysAPairOfQueensAndLosesAPairOfJacks) {
    // Queens are the lowest pair that pays. The label shows the 10 won, while 20 come back with
    // the stake.
    for (auto [player, returned, label] : {std::tuple{"Qh Qs 9d 7c 2h", 20, "$10"}, std::tuple{"Jh Js 9d 7c 2h", 0, "$0"}}) {
        SCOPED_TRACE(player);
        openTable(0, 1000);
        press("QueensUp");
        force(player, "Ad Kc 8s 6h 3c");
        betAndDeal({"AnteBox"});
        decideAndSettle("Fold");
        wait(3);
        EXPECT_EQ(winLabel(3), label);
        EXPECT_EQ(balance(), 1000 - 30 + returned);
        EXPECT_EQ(LocalPlayer::BonusPlayCount, 1);
        // BonusFoldCount rises when the Queens Up pays and not when the hand is folded: both hands
        // are folded here, but the Jacks leave it at 0.
        EXPECT_EQ(LocalPlayer::BonusFoldCount, returned > 0 ? 1 : 0);
        EXPECT_EQ(GameRewards::playerStats.MaxBetNo, 1);
        // Each hand needs a fresh fixture, as the counts are expected to be 1 both times. SetUp
        // must follow so that the final TearDown has something to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(SettlementCounts, AFoldedRoundStillPaysTheQueensUpAfterShowingItLost) {
    openTable(0, 1000);
    press("AnteBox");
    press("QueensUp");
    force("9h 9s 4d 4c 2h", "Ad Kd 8s 6h 3c");
    betAndDeal({});
    press("Fold");
    // The fold marks all bets lost after about one second, and the settlement writes the Queens Up
    // result over that later.
    wait(1.05);
    EXPECT_EQ(winLabel(3), "$0") << "the fold shows every bet lost first";
    ASSERT_TRUE(waitFor("Clear", 20));
    // Two pair returns 30 for the 10 staked, so the label shows a net win of 20.
    EXPECT_EQ(winLabel(3), "$20");
    EXPECT_EQ(winLabel(0), "$0");
    EXPECT_EQ(winLabel(1), "$0");
    EXPECT_EQ(balance(), 1000 - 30 + 30);
    EXPECT_EQ(totalWins(), "$30");
    EXPECT_EQ(LocalPlayer::FoldCount, 1);
    EXPECT_EQ(LocalPlayer::BonusPlayCount, 1);
    EXPECT_EQ(LocalPlayer::BonusFoldCount, 1);
    EXPECT_EQ(GameRewards::playerStats.TourPlayNo, 1);
    EXPECT_EQ(GameRewards::playerStats.MaxWinNo, 1);
    EXPECT_EQ(LocalPlayer::WinsCount + LocalPlayer::LoseCount, 0) << "a fold is neither won nor lost";
}

TEST_F(SettlementCounts, EveryStakedChipMovesTheLevelBarThreeTimesAfterAPlayAndTwiceAfterAFold) {
    const float perChip = 100.0f / 430.0f; // level 1, smallest chip
    openTable(0, 1000);
    force("9h 9s 4d 4c 2h", "Ad Kd 8s 6h 3c");
    betAndDeal({"AnteBox"});
    decideAndSettle("bet3");
    // The three steps are Ante, Super Bonus and Play. A Play of three times the Ante still moves
    // the bar only once.
    EXPECT_NEAR(LocalPlayer::levelProgress, 3 * perChip, 1e-4);

    press("Clear");
    ASSERT_TRUE(waitFor("Deal", 5));
    force("Kh Js 9d 5c 2h", "Ad Kd 8s 6h 3c");
    betAndDeal({"AnteBox"});
    decideAndSettle("Fold");
    // Progress carries over between rounds: three steps from the first and two from the fold make
    // five, about 1.16.
    EXPECT_NEAR(LocalPlayer::levelProgress, 5 * perChip, 1e-4);
}

TEST_F(SettlementCounts, ALevelReachedAtTheTablePaysItsBonusAndSaysSo) {
    // Two steps of about 0.23 lift 99.9 past 100, so even a folded round reaches the next level.
    store->SetString("_levelProgres", "99.9");
    openTable(0, 1000);
    force("Kh Js 9d 5c 2h", "Ad Kd 8s 6h 3c");
    betAndDeal({"AnteBox"});
    decideAndSettle("Fold");
    EXPECT_EQ(LocalPlayer::level, 2);
    // The bonus of 5500 is added to the 980 left after the lost stakes, which gives the 6480 shown
    // below.
    EXPECT_EQ(balance(), 1000 - 20 + 5500);
    EXPECT_EQ(text(table->PlayerBalance), "$6480");
    EXPECT_EQ(text(table->Playerlevel), "Level: 2");
    EXPECT_EQ(dialogs(), std::vector<std::string>{"Congratulations!\nNew Level unlocked.\n +5500 Bonus Chips"});
}

// A 32-bit float used to hold the Super Bonus payout: at 10^12 chips it was tens of thousands short.
TEST_F(SettlementCounts, TheSuperBonusPaysExactlyOnTheHighTables) {
    openTable(36, 10'000'000'000'000, 3000); // chips of 10^12 and up
    force("7h 7s 7d Kc 2h", "Ad Qs 9c 5c 3d");
    betAndDeal({"AnteBox"});
    decideAndSettle("bet1");
    EXPECT_EQ(result(2), "You win.");
    // The trips return three times the stake, so the label shows the two trillion won beyond it.
    EXPECT_EQ(winLabel(1), "$2000000000000");
    EXPECT_EQ(balance(), 14'000'000'000'000); // 10 T, 3 T staked, 4 T back from Ante and Play, 3 T from the trips
    EXPECT_EQ(totalWins(), "$7000000000000");
}

} // namespace
} // namespace tabletest
