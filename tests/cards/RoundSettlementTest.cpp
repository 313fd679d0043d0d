// The arithmetic of a round that the table and the simulator share: outcomes, returns,
// streaks and the three-times Play.
#include "cards/RoundSettlement.h"

#include "CardText.h"
#include "cards/ArrangeCards.h"
#include "cards/Scoring.h"
#include "cards/SeededRandom.h"

#include <gtest/gtest.h>

#include <utility>

using namespace Custom;
using cardtest::hand;

namespace {

// Checks settlement first bet by bet, then as a whole round. Hands are written as text and turned
// into cards, and tables of cases pin each outcome with the chips handed back. A long run of
// seeded deals then requires Settle to agree with the single-bet functions, so what the tables
// prove holds for the combined path too. The last test covers the card notation itself.
TEST(RoundSettlement, JudgesTheAnteAndPlayAndReturnsWhatTheTablePays) {
    struct Case {
        const char* player;
        const char* dealer;
        AntePlayOutcome outcome;
        // Stakes are included: a tie gives back 10 + 30 = 40, a player's win twice that, and a
        // dealer who does not qualify against a better or equal player the Ante plus twice the
        // Play, 10 + 60 = 70.
        std::int64_t returnedAt10And30; // Ante 10, Play 30
    };
    const Case cases[] = {
        {"As Kd 4c 3s 2h", "Qs Jh 8d 5c 3c", AntePlayOutcome::DealerNotQualifiedPaid, 10 + 60},
        {"Js 9h 7d 4c 2s", "Qs Th 8d 5c 3c", AntePlayOutcome::DealerNotQualifiedLost, 0},
        {"Ks Kh 9d 5c 2s", "Kc Kd 9s 5h 2d", AntePlayOutcome::Tie, 40}, // a qualifying tie
        {"As 4h 3d 2c 9s", "Ks Kh Kd 5c 2s", AntePlayOutcome::DealerWins, 0}, // three of a kind beats a straight
        {"Ts 9s 8s 7s 2h", "6d 5h 4d 3c 2s", AntePlayOutcome::PlayerWins, 80},
        {"Qs Jh 8d 5c 3s", "Qc Jd 8h 5s 3h", AntePlayOutcome::DealerNotQualifiedPaid, 70}, // an unqualified tie pays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.player) + " vs " + c.dealer);
        // The dealer's hand goes first here, but Settle takes the player's first. Both parameters
        // are hands, so a swap compiles and quietly turns wins into losses.
        const AntePlayOutcome outcome = RoundSettlement::JudgeAntePlay(hand(c.dealer), hand(c.player));
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(RoundSettlement::AntePlayReturned(outcome, 10, 30), c.returnedAt10And30);
    }
}

TEST(RoundSettlement, PaysTheSideBetsByTheFactorsAndTruncatesHalfChips) {
    struct Case {
        const char* player;
        std::int64_t bet;
        SideBetOutcome super;
        // Stake included: a flush returns 10 × 2.5 = 25 here and 10 × 5 = 50 on Queens Up; four
        // aces return 10 × 201 = 2010 and 10 × 51 = 510.
        std::int64_t superBack;
        SideBetOutcome queens;
        std::int64_t queensBack;
    };
    const Case cases[] = {
        {"Ks 9s 6s 4s 2d", 10, SideBetOutcome::Won, 25, SideBetOutcome::Won, 50},   // flush
        {"Ks 9s 6s 4s 2d", 15, SideBetOutcome::Won, 37, SideBetOutcome::Won, 75},   // 37.5 paid as 37
        {"As Ad Ah Ac 2s", 10, SideBetOutcome::Won, 2010, SideBetOutcome::Won, 510},
        {"Qs Qh 7d 5c 2s", 10, SideBetOutcome::Push, 10, SideBetOutcome::Won, 20},
        {"Js Jh 7d 5c 2s", 10, SideBetOutcome::Push, 10, SideBetOutcome::Lost, 0},
        {"Ks 9h 6d 4c 2s", 10, SideBetOutcome::Lost, 0, SideBetOutcome::Lost, 0},
        {"Ks Kh Kd 5c 2s", 0, SideBetOutcome::Lost, 0, SideBetOutcome::Lost, 0},    // nothing staked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.player) + " bet " + std::to_string(c.bet));
        // Both bets settle the same hand because their limits differ: a pair of queens pushes this
        // one and wins Queens Up at 10 × 2 = 20, while a pair of jacks still pushes this one but
        // loses the other.
        const auto super = RoundSettlement::SettleSuperBonus(hand(c.player), c.bet);
        EXPECT_EQ(super.outcome, c.super);
        EXPECT_EQ(super.returned, c.superBack);
        const auto queens = RoundSettlement::SettleQueensUp(hand(c.player), c.bet);
        EXPECT_EQ(queens.outcome, c.queens);
        EXPECT_EQ(queens.returned, c.queensBack);
    }
}

TEST(RoundSettlement, OnlyAQualifyingDealersWinOrLossMovesTheStreaks) {
    // The first number grows with the player's wins and the second with the dealer's; a win on one
    // side sets the other back to zero.
    const Streaks start{2, 0};
    EXPECT_EQ(RoundSettlement::StreaksAfter(start, AntePlayOutcome::PlayerWins), (Streaks{3, 0}));
    EXPECT_EQ(RoundSettlement::StreaksAfter(start, AntePlayOutcome::DealerWins), (Streaks{0, 1}));
    EXPECT_EQ(RoundSettlement::StreaksAfter({0, 4}, AntePlayOutcome::PlayerWins), (Streaks{1, 0}));
    for (const auto o : {AntePlayOutcome::Tie, AntePlayOutcome::DealerNotQualifiedPaid, AntePlayOutcome::DealerNotQualifiedLost})
        EXPECT_EQ(RoundSettlement::StreaksAfter(start, o), start);
}

TEST(RoundSettlement, AFoldedRoundSettlesOnlyTheQueensUp) {
    RoundBets bets;
    bets.queensUp = 10;
    bets.queensPlaced = true;
    const RoundResult r = RoundSettlement::Settle(hand("9s 9h 4d 4c 2s"), hand("As Kh 8d 5c 3c"), bets);
    EXPECT_FALSE(r.antePlaySettled);
    EXPECT_EQ(r.superBonus.returned, 0);
    EXPECT_TRUE(r.queensSettled);
    // Two pair pays 10 × 3 = 30 on Queens Up, and that is the entire return of the round.
    EXPECT_EQ(r.returned(), 30);
}

// The whole round reads each hand once; what it settles must be what each bet settles alone.
TEST(RoundSettlement, SettlesAWholeRoundAsItsBetsSettleOneByOne) {
    const auto expectLikeEachBet = [](Hand player, Hand dealer) {
        RoundBets bets;
        // These stakes must match the literal 10, 30 and 5 passed to the single-bet calls below,
        // or the two sides settle different bets.
        bets.ante = bets.superBonus = 10;
        bets.play = 30;
        bets.queensUp = 5;
        bets.queensPlaced = true;
        const RoundResult r = RoundSettlement::Settle(player, dealer, bets);
        EXPECT_EQ(r.playerCategory, Scoring::CalculatePoints(player));
        EXPECT_EQ(r.dealerCategory, Scoring::CalculatePoints(dealer));
        const AntePlayOutcome antePlay = RoundSettlement::JudgeAntePlay(dealer, player);
        EXPECT_EQ(r.antePlay, antePlay);
        EXPECT_EQ(r.antePlayReturned, RoundSettlement::AntePlayReturned(antePlay, 10, 30));
        const SuperBonusResult super = RoundSettlement::SettleSuperBonus(player, 10);
        EXPECT_EQ(r.superBonus.outcome, super.outcome);
        EXPECT_EQ(r.superBonus.factor, super.factor);
        EXPECT_EQ(r.superBonus.returned, super.returned);
        const QueensUpResult queens = RoundSettlement::SettleQueensUp(player, 5);
        EXPECT_EQ(r.queensUp.factor, queens.factor);
        EXPECT_EQ(r.queensUp.returned, queens.returned);
        // EXPECT failures do not leave the lambda, so it reports whether the test has failed by
        // now; the ASSERT_TRUE in the loop then stops at the first bad round instead of running on
        // through thousands.
        return !testing::Test::HasFailure();
    };
    CardList deck = ArrangeCards::initCards();
    // The fixed seed makes the round number in a failure message enough to find the same deal
    // again.
    SeededRandom random(20261225);
    for (int round = 0; round < 20000; ++round) {
        // A partial shuffle: place i takes a card from places i to 51, so the first ten cards are
        // distinct without moving the whole deck. Swaps lose no card, so the deck can be used
        // again next round. Places 0 to 4 are the player's and 5 to 9 the dealer's.
        for (int i = 0; i < 10; ++i) std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(random.Range(i, 52))]);
        ASSERT_TRUE(expectLikeEachBet(Hand(deck.data(), 5), Hand(deck.data() + 5, 5))) << "round " << round;
    }
    // A hand of four cards has no category: the bets fall back to the card-by-card rules.
    expectLikeEachBet(hand("Ks Kh 7d 5c 2s"), hand("Qs Qh 9d 3c"));
}

TEST(RoundSettlement, OffersThreeTimesForTwoPairOrBetterAndForAcesOnly) {
    EXPECT_TRUE(RoundSettlement::PlayThreeAllowed(hand("As Ah 7d 5c 2s")));
    EXPECT_TRUE(RoundSettlement::PlayThreeAllowed(hand("9s 9h 4d 4c 2s")));
    // The line for a single pair runs between kings and aces, and one ace without its pair does
    // not count.
    EXPECT_FALSE(RoundSettlement::PlayThreeAllowed(hand("Ks Kh 7d 5c 2s")));
    EXPECT_FALSE(RoundSettlement::PlayThreeAllowed(hand("As Kh 7d 5c 2s")));
}

TEST(CardNotation, ReadsRanksAndSuitsInEitherCaseAndRefusesTheRest) {
    EXPECT_EQ(CardNotation::ParseCard("10h")->faceIndex(), CardNotation::ParseCard("Th")->faceIndex());
    EXPECT_EQ(CardNotation::Format(*CardNotation::ParseCard("qD")), "Qd");
    // The refused texts cover an unknown rank, an unknown suit, a missing suit, an empty text and
    // a letter too many.
    for (const char* bad : {"1h", "Ax", "A", "", "11s", "Ahh"}) EXPECT_FALSE(CardNotation::ParseCard(bad)) << bad;
    EXPECT_EQ(CardNotation::Parse(" As\tKd\n", "x").cards.size(), 2u);
    // Duplicates are found by card, not by spelling: "as" repeats "As".
    EXPECT_NE(CardNotation::Parse("As Kd as", "x").error.find("'As' appears twice"), std::string::npos);
}

} // namespace
