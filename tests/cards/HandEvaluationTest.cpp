// Categories, names, side-bet factors, rank look-ups, the showdown and the dealer's
// qualification, on the hands where a fault would show.
#include "cards/Rules.h"
#include "cards/Scoring.h"

#include "CardText.h"

#include <gtest/gtest.h>

using namespace Custom;
using cardtest::hand;

// Straights, flushes and straight flushes need only four cards here, so a hand can fit several
// categories and must score as the strongest: "9s 9h 8s 7s 6s" holds a pair but is a straight
// flush. The points rank the categories, with three of a kind (9) above a flush (5).
TEST(HandCategory, ordersAndNamesEveryKindOfHandWithItsBlanks) {
    struct Case {
        const char* cards;
        int points;
        const char* name;
    };
    // Three of a kind with a pair has no category of its own: it scores 9 and is named after the
    // three. Four Aces score the same 51 as other fours and differ only in name. Names are
    // compared exactly, so their doubled and trailing blanks matter.
    const Case cases[] = {
        {"8s 8h 8d 8c 9s", 51, "FOUR OF A KIND"},
        {"As Ah Ad Ac Ks", 51, "FOUR ACES"},
        {"Ts 9s 8s 7s 2h", 31, "STRAIGHT FLUSH"},
        {"As 4s 3s 2s 9h", 31, "STRAIGHT FLUSH"},
        {"9s 9h 8s 7s 6s", 31, "STRAIGHT FLUSH"},
        {"Ks Kh Kd 5c 5s", 9, "THREE OF A KIND  - KING"},
        {"5s 5h 5d Kc Ks", 9, "THREE OF A KIND  - 5"},
        {"7s 7h 7d Kc 2s", 9, "THREE OF A KIND  - 7"},
        {"As 9s 6s 3s 2h", 5, "FLUSH"},
        {"Ks 9s 6s 4s 2s", 5, "FLUSH"},
        {"5s 5h 8s 9s Ks", 5, "FLUSH"},
        {"9s 8s 7s 6h 2s", 5, "FLUSH"},
        {"As 4h 3d 2c 9s", 4, "STRAIGHT "},
        {"Ks Qh Jd Tc 9s", 4, "STRAIGHT "},
        {"7s 6h 5d 5c 4s", 4, "STRAIGHT "},
        {"9s 9h 4d 4c 2s", 3, "TWO PAIR"},
        {"Qs Qh 7d 5c 2s", 2, "QUEEN's PAIR "},
        {"Ts Th 7d 5c 2s", 2, "10's PAIR "},
        {"As Ah 7d 5c 2s", 2, "ACE's PAIR "},
        {"Qs Kh Ad 2c 7s", 0, "HIGH CARD"},
        {"Ks 9h 6d 4c 2s", 0, "HIGH CARD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        const auto cards = hand(c.cards);
        EXPECT_EQ(Scoring::CalculatePoints(cards), c.points);
        // The name is asked for with the expected points, not the computed ones, so a scoring
        // fault does not also fail the naming check.
        EXPECT_EQ(Rules::CalculateNamePlus(c.points, cards), c.name);
    }
    EXPECT_EQ(Rules::CalculateNamePlus(7, hand("Ks 9h 6d 4c 2s")), "") << "no name for a code that is no category";
    // With no three of a kind or pair to name, these look-ups return the text "-1", not a number.
    EXPECT_EQ(Rules::getIndex3kIND(hand("Ks 9h 6d 4c 2s")), "-1");
    EXPECT_EQ(Rules::getIndexPAIR(hand("Ks 9h 6d 4c 2s")), "-1");
}

TEST(SideBetFactors, payFromThePlayersHandAlone) {
    struct Case {
        const char* cards;
        int queens;
        float super;
        int bet3;
    };
    // -1 means the hand does not win that bet. Queens and Aces as a pair pay the first bet and
    // Jacks do not; the third bet pays for the Aces but not the Queens; the second starts at a
    // straight and gives four Aces 201 against 31 for four Kings.
    const Case cases[] = {
        {"Qs Qh 7d 5c 2s", 2, -1.0f, -1},  {"Js Jh 7d 5c 2s", -1, -1.0f, -1}, {"As Ah 7d 5c 2s", 2, -1.0f, 2},
        {"9s 9h 4d 4c 2s", 3, -1.0f, 3},   {"As Ah Ad Ac 2s", 51, 201.0f, 51}, {"Ks Kh Kd Kc 2s", 51, 31.0f, 51},
        {"Ts 9s 8s 7s 2h", 31, 16.0f, 31}, {"Ks Kh Kd 5c 5s", 9, 3.0f, 9},     {"As 9s 6s 3s 2h", 5, 2.5f, 5},
        {"As 4h 3d 2c 9s", 4, 2.0f, 4},    {"Ks 9h 6d 4c 2s", -1, -1.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        const auto cards = hand(c.cards);
        EXPECT_EQ(Scoring::CalculateQueensPoints(cards), c.queens);
        // Exact comparison works on these floats because each expected factor, 2.5 included, has
        // an exact binary form.
        EXPECT_EQ(Scoring::CalculateSuperPoints(cards), c.super);
        EXPECT_EQ(Scoring::CalculateBEt3Points(cards), c.bet3);
    }
}

// The look-ups do not agree on what "nothing found" is: the rank look-ups return -1, while
// CheckStraightIndex returns 0. A caller that tests for one value must not assume it for the
// other.
TEST(RankLookups, findTheRanksTheRoundAndTheShowdownAskFor) {
    struct Case {
        const char* cards;
        int pair, three, four, twoPair, flush, straight;
    };
    // The straight look-up gives the second card of its window of four, so 9, 8, 7, 6 returns 8.
    // The pair look-up also answers for three or four alike, as the 8s show. The flush look-up
    // gives the highest card of the flush suit: in "Ah 9s 6s 3s 2s" that is 9, as the Ace is a
    // heart.
    const Case cases[] = {
        {"As Kh 4d 3c 2s", -1, -1, -1, -1, -1, 3},  // window 4, 3, 2, Ace as cut: its second card
        {"9s 8h 7d 6c 5s", -1, -1, -1, -1, -1, 8},
        {"As 5h 4d 3c 2s", -1, -1, -1, -1, -1, 4},  // 5, 4, 3, 2 comes before Ace, 4, 3, 2
        {"Ks Kh Kd 5c 5s", 13, 13, -1, 13, -1, 0},
        {"9s 9h 4d 4c As", 9, -1, -1, 9, -1, 0},
        {"8s 8h 8d 8c 9s", 8, 8, 8, 8, -1, 0},
        {"As 9s 6s 3s 2h", -1, -1, -1, -1, 14, 0},
        {"Ah 9s 6s 3s 2s", -1, -1, -1, -1, 9, 0},
        {"Qs Qh 7d 5c 2s", 12, -1, -1, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        const auto cards = hand(c.cards);
        EXPECT_EQ(Scoring::pointIndexcheckPAIR(cards), c.pair);
        EXPECT_EQ(Scoring::pointIndexcheckThreePair(cards), c.three);
        EXPECT_EQ(Scoring::pointIndexcheck4ofAKind(cards), c.four);
        EXPECT_EQ(Scoring::pointIndexcheckTWOPAIR(cards), c.twoPair);
        EXPECT_EQ(Scoring::checkINDEXFlush(cards), c.flush);
        EXPECT_EQ(Scoring::CheckStraightIndex(cards), c.straight);
    }
    EXPECT_TRUE(Scoring::check4ACES(hand("As Ah Ad Ac 2s")));
    EXPECT_FALSE(Scoring::check4ACES(hand("As Ah Ad 2c 2s")));
    // Three Queens still count as a pair of Queens.
    EXPECT_TRUE(Scoring::checkQueenspair(hand("Qs Qh Qd 5c 2s")));
    EXPECT_FALSE(Scoring::checkQueenspair(hand("Js Jh 9d 5c 2s")));
    // Aces are required: a pair of Kings is not enough.
    EXPECT_FALSE(Scoring::checkAcesUppair(hand("Ks Kh 9d 5c 2s")));
    EXPECT_TRUE(Scoring::checkAcesUppair(hand("As Ah 9d 5c 2s")));
}

// A result of 0 is a dealer win, 1 a player win and 2 a tie. Only the cards a category compares
// may break a tie, so several cases differ solely in a card that must be ignored.
TEST(Showdown, breaksTiesByTheCardsEachCategoryCompares) {
    struct Case {
        const char* dealer;
        const char* player;
        int result;
        const char* why;
    };
    // In the straight flush case the player's 10 is a heart beside four clubs, so both sides
    // compare as 9, 8, 7, 6 and tie. In the two pair cases the fifth card is ignored even when it
    // is a 9 against a 2.
    const Case cases[] = {
        {"As Kh 4d 3c 2s", "Kd Qs Jh Tc 5d", 0, "Ace, 4, 3, 2 compares Ace-high"},
        {"As 5h 4d 3c 2s", "Ah Kd 4s 3h 2c", 1, "Ace, 5, 4, 3, 2 compares as 5, 4, 3, 2"},
        {"6s 5h 4d 3c 2s", "As 5d 4h 3s 2c", 0, "the higher run of four"},
        {"Kd Kh 9s 5c 3d", "Ks Kc 9h 5d 2h", 2, "equal pairs: the fifth card does not count"},
        {"Ad Kh Qs 5c 5d", "Ah Ks Jc 5h 5s", 0, "equal pairs: the top four cards decide"},
        {"3s 3h Ad Kc Qs", "4s 4h 2d 5c 7s", 1, "the higher pair"},
        {"Qs Qh 4d 4c 9s", "Qd Qc 4s 4h 2d", 2, "equal two pair tie whatever the fifth card"},
        {"Ks Kh 4d 4c 2s", "Kd Kc 5s 5h 2d", 1, "two pair: the lower pair decides next"},
        {"Ks Kh 3d 3c 2s", "Qs Qh Jd Jc As", 0, "two pair: the higher pair first"},
        {"2s 2h 2d 9c 7s", "As Ks 9s 6s 2c", 0, "three of a kind beats a flush"},
        {"3s 3h 3d 3c 4s", "Ts 9s 8s 7s 6s", 0, "four of a kind beats a straight flush"},
        {"Ks Kh Kd Kc 2s", "As Ah Ad Ac 3s", 1, "the higher four of a kind"},
        {"As Ks 9s 6s 2h", "Ah Kh 9h 5h 2d", 0, "flushes compare their four suited cards"},
        {"As Ks 9s 6s 2s", "Ah Kh 9h 6h 3h", 2, "a fifth suited card does not count"},
        {"9h 8h 7h 6h 2c", "Th 9c 8c 7c 6c", 2, "straight flushes compare their windows"},
        {"Ks Jh 8d 5c 3s", "Kd Jc 8h 5s 2d", 2, "high card: the top four decide"},
        {"Ks Jh 8d 6c 3s", "Kd Jc 8h 5s 4d", 0, "high card: the fourth card"},
        {"Ks Ts 8d 6c 3s", "Kd Jc 8h 5s 4d", 1, "high card: the second card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dealer) + " vs " + c.player + ": " + c.why);
        EXPECT_EQ(Rules::CalculateScoreBankervsPlayer(hand(c.dealer), hand(c.player)), c.result);
        // Swapping the seats turns 0 into 1 and 1 into 0 and leaves a tie at 2, so a rule that
        // favoured one seat would fail in one direction.
        const int mirrored = c.result == 2 ? 2 : 1 - c.result;
        EXPECT_EQ(Rules::CalculateScoreBankervsPlayer(hand(c.player), hand(c.dealer)), mirrored);
    }
}

// High cards need a King or an Ace, so a Queen-high hand falls just short. Any category qualifies
// without one, down to the pair of 2s.
TEST(DealerQualify, needsKingHighOrBetter) {
    EXPECT_FALSE(Rules::DealerQualify(hand("Qs Jh 8d 5c 3s")));
    EXPECT_TRUE(Rules::DealerQualify(hand("Ks Jh 8d 5c 3s")));
    EXPECT_TRUE(Rules::DealerQualify(hand("As Jh 8d 5c 3s")));
    EXPECT_TRUE(Rules::DealerQualify(hand("2s 2h 8d 5c 3s")));
    EXPECT_TRUE(Rules::DealerQualify(hand("6s 5h 4d 3c 2s"))) << "a straight without a picture card";
}
