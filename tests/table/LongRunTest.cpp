// Many rounds of real deals with random bets and decisions: every round the balance moves by
// exactly what the cards say, and it never goes below zero.
#include "TableFixture.h"

#include "cards/Rules.h"
#include "cards/Scoring.h"

#include <random>

namespace tabletest {
namespace {

// What a settled round returns to the balance, stakes included, worked out from the cards alone.
std::int64_t expectedReturn(const Custom::CardList& cards, std::int64_t ante, std::int64_t play, std::int64_t queens, bool folded) {
    // The list holds the player's five cards first and the dealer's after them, the order in which
    // the table keeps AllCards.
    const Custom::CardList player(cards.begin(), cards.begin() + 5), dealer(cards.begin() + 5, cards.end());
    std::int64_t back = 0;
    if (!folded) {
        // By what each result pays, 1 is a win, 2 a tie and 0 a loss. With an ante and a Play of
        // 10 each, a win returns 40 and a tie 20. Against a dealer that does not qualify, a win or
        // a tie returns 30.
        const int showdown = Custom::Rules::CalculateScoreBankervsPlayer(dealer, player);
        if (!Custom::Rules::DealerQualify(dealer)) back += showdown != 0 ? ante + 2 * play : 0;
        else if (showdown == 1) back += 2 * (ante + play);
        else if (showdown == 2) back += ante + play;
        // The Super Bonus stake equals the ante. Its factor may end in a half, so it is doubled
        // before the cast and halved after the multiplication: 2.5 on an ante of 10 gives 10 * 5 /
        // 2 = 25. A hand that scores without a factor gets the stake back.
        const float factor = Custom::Scoring::CalculateSuperPoints(player);
        if (factor > 0) back += ante * static_cast<std::int64_t>(factor * 2) / 2;
        else if (Custom::Scoring::CalculatePoints(player) != 0) back += ante;
    }
    // Outside the fold check on purpose: Queens Up is paid on the player's cards even when the
    // hand is folded. The factor already includes the stake.
    const int queensFactor = Custom::Scoring::CalculateQueensPoints(player);
    if (queens > 0 && queensFactor >= 1) back += queens * queensFactor;
    return back;
}

class LongRun : public TableFixture {
protected:
    // A press that is refused answers with a notice, which holds the table until it is closed.
    void pressThrough(std::string_view name) {
        press(name);
        if (!dialogs().empty()) closeDialog();
    }
};

TEST_F(LongRun, TheBalanceMovesByExactlyTheStakesAndReturnsOfEveryRound) {
    constexpr int Rounds = 150;
    constexpr std::int64_t Bankroll = 3000;
    openTable(2, Bankroll, 3000, 1.0 / 30.0); // chips 50, 100, 200, 500; no level-up in this many rounds
    // A fixed seed repeats the same series of draws. Adding or removing a draw shifts all later
    // choices, and with them the counts checked at the end.
    std::mt19937 choose(424242);
    const auto chance = [&](int percent) { return static_cast<int>(choose() % 100) < percent; };
    static constexpr std::array<const char*, 4> chips{"chipLow", "chipMid", "chipHigh", "chip777"};
    int folds = 0, plays = 0, refusedPlays = 0, rebets = 0;

    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The refill comes before `start` is read, so it never looks like a win.
        if (balance() < 200) LocalPlayer::balance = Bankroll;
        std::int64_t start = balance();
        if (table->tableBets.empty()) {
            const int count = 1 + static_cast<int>(choose() % 3);
            for (int c = 0; c < count; ++c) {
                pressThrough(chips[choose() % 4]);
                pressThrough("AnteBox");
            }
            if (chance(40)) pressThrough("QueensUp");
        } else {
            ++rebets;
            // The balance was already reduced, so the stakes are added back, the ante twice for
            // the Super Bonus. An ante of 50 with 50 on Queens Up adds 150.
            start += 2 * table->tableBets.betOf("AnteBox") + table->tableBets.betOf("QueensUp"); // taken by the Rebet
        }
        if (table->tableBets.betOf("AnteBox") == 0) { // nothing affordable: take back what lies there, refill
            wait(0.3);
            pressThrough("Undo");
            LocalPlayer::balance = Bankroll;
            continue;
        }
        const std::int64_t ante = table->tableBets.betOf("AnteBox");
        const std::int64_t queens = table->tableBets.betOf("QueensUp");
        ASSERT_EQ(balance(), start - 2 * ante - queens);
        betAndDeal({});
        // A copy taken before the decision, so the expected return does not depend on what the
        // settlement does to the table's list.
        const Custom::CardList cards = table->AllCards;

        std::int64_t play = 0;
        bool folded = chance(25);
        if (!folded) {
            const int factor = visible("bet3") && chance(50) ? 3 : 1;
            press(factor == 3 ? "bet3" : "bet1");
            // The PlayBox bet appears with the press if the Play was accepted. Without it `play`
            // stays 0 and the round goes on as a fold.
            if (!table->tableBets.ContainsKey("PlayBox")) {
                ++refusedPlays;
                ASSERT_TRUE(visible("Fold")) << "a refused Play leaves the decision open";
                closeDialog();
                folded = true;
            } else {
                play = ante * factor;
                ++plays;
            }
        }
        if (folded) {
            ++folds;
            press("Fold");
        }
        ASSERT_TRUE(waitFor("Clear", 20));
        const std::int64_t back = expectedReturn(cards, ante, play, queens, folded);
        EXPECT_EQ(balance(), start - 2 * ante - queens - play + back);
        // The win label shows what comes back with stakes included, not the profit.
        EXPECT_EQ(totalWins(), "$" + std::to_string(back));
        ASSERT_GE(balance(), 0);

        const bool canRebet = balance() >= 2 * ante + queens;
        pressThrough(canRebet && chance(50) ? "Rebet" : "Clear");
        ASSERT_TRUE(waitFor("Deal", 5));
        wait(0.6);
    }
    // These make sure the run really reached each branch; otherwise it could pass without testing
    // it.
    EXPECT_GT(folds, 10);
    EXPECT_GT(plays, 10);
    EXPECT_GT(rebets, 10);
    EXPECT_GT(refusedPlays, 0) << "the run should meet a Play the balance cannot cover";
}

} // namespace
} // namespace tabletest
