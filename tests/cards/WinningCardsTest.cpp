// The cards kept lit after the deal and at the showdown, and the cards the showdown compares.
#include "cards/FindCards.h"
#include "cards/Scoring.h"
#include "cards/ScoringCards.h"

#include "CardText.h"

#include <gtest/gtest.h>

using namespace Custom;
using cardtest::hand;

TEST(ScoringCards, picksTheCardsThatMakeTheHandInTheirOrder) {
    struct Case {
        const char* cards;
        const char* lit;
    };
    const Case cases[] = {
        {"Ks Kh Kd 5c 5s", "Ks Kh Kd"},      // three plus two: only the three
        {"Kh Ks 5c Kd 5s", "Kh Ks Kd"},      // equal ranks keep their order
        {"9s 4d As 9h 4c", "9h 9s 4c 4d"},   // each pair's second card, then its first
        {"2s 9s Ks 5s 7s", "Ks 9s 7s 5s"},   // five of one suit: the four highest
        {"Ah 9s 6s 3s 2s", "9s 6s 3s 2s"},
        {"9s 9h 7s 4s 2s", "9s 7s 4s 2s"},
        {"5s 9s 7d 6c 8h", "9s 8h 7d 6c"},
        {"As Kh 4d 3c 2s", "4d 3c 2s As"},   // the window as cut, not re-sorted
        {"As 5h 4d 3c 2s", "5h 4d 3c 2s"},
        {"Th 9c 8c 7c 6c", "9c 8c 7c 6c"},
        {"8s 9s 8h 8d 8c", "8s 8h 8d 8c"},
        {"Qs 7d Qh 5c 2s", "Qs Qh"},
        {"Ks 9h 6d 4c 2s", ""},              // high card: nothing lit, nothing dimmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        const auto cards = hand(c.cards);
        EXPECT_EQ(ScoringCards::getCards(cards, Scoring::CalculatePoints(cards)), hand(c.lit));
    }
    EXPECT_TRUE(ScoringCards::getCards(hand("Ks Kh Kd"), 9).empty()) << "not five cards";
}

TEST(ScoringCards, testsWindowsOfFourCardsInAnyOrder) {
    EXPECT_TRUE(ScoringCards::striaghtCalc(hand("2c As 4d 3h")));
    EXPECT_FALSE(ScoringCards::striaghtCalc(hand("Qs Kh As 2d")));
    EXPECT_FALSE(ScoringCards::StFlushCalc(hand("2c As 4d 3h")));
    EXPECT_TRUE(ScoringCards::StFlushCalc(hand("2s As 4s 3s")));
    EXPECT_TRUE(ScoringCards::StFlushCalc(hand("7h 9h 8h Th")));
    EXPECT_FALSE(ScoringCards::striaghtCalc(hand("7h 9h 8h Th 6h"))) << "a window is four cards";
}

TEST(FindCardList, givesTheComparedCardsOrNothingForACategoryTheHandLacks) {
    EXPECT_EQ(FindCards::FindCardList(3, hand("4d 9s As 4c 9h")), hand("9s 9h 4d 4c")) << "higher pair first";
    EXPECT_EQ(FindCards::FindCardList(5, hand("Ah 9s 6s 3s 2s")), hand("9s 6s 3s 2s"));
    EXPECT_EQ(FindCards::FindCardList(4, hand("9s 8s 7s 6h 2s")), hand("9s 8s 7s 6h")) << "a flush holds the straight too";
    EXPECT_EQ(FindCards::FindCardList(51, hand("8s 9s 8h 8d 8c")), hand("8s 8h 8d 8c"));
    EXPECT_TRUE(FindCards::FindCardList(3, hand("Ks Kh Kd 5c 2s")).empty());
    EXPECT_TRUE(FindCards::FindCardList(51, hand("Ks Kh Kd 5c 5s")).empty());
    EXPECT_TRUE(FindCards::FindCardList(9, hand("Ks Kh Kd 5c 5s")).empty());
    EXPECT_TRUE(FindCards::FindCardList(31, hand("9s 8s 7s 6h 2s")).empty());
}
