#pragma once
// Which of a hand's cards make its category: the cards the table keeps lit while the rest are
// dimmed. Also home of the four-card window tests that straights and straight flushes use.
// Hands are five cards; any other size yields no cards. Returned cards are copies of the
// hand's cards, in the order stated; callers match them by `index` and `suit`.
#include "cards/Cards.h"
#include "cards/HandCategories.h"
#include "cards/SuperBonusFactors.h"

namespace Custom {

class ScoringCards : public HandCategories, public SuperBonusFactors {
public:
    // The cards that make category `score` (from CalculatePoints) in the hand; empty for a
    // high-card hand (nothing lit, nothing dimmed) or a category the hand does not hold.
    static CardList getCards(Hand endlist1, int score);

    // Selectors, each given the hand already sorted by rank, highest first.
    static CardList get4ofAKind(Hand endlist);      // the four of the quadruple rank, in hand order
    static CardList getStraightFlush(Hand endlist); // first window passing StFlushCalc, in window order
    static CardList getThreePair(Hand endlist);     // first card with exactly two of its rank behind, then those two
    static CardList getFlush(Hand endlist);         // first of positions 0..2 with three of its suit behind, then those three
    static CardList getStaight(Hand endlist);       // first window passing striaghtCalc, in window order
    static CardList get2Pair(Hand endlist);         // per pair in sorted order: its second card, then its first
    static CardList getpair(Hand endlist);          // first card with exactly one of its rank behind, then that one

    // Window tests on four cards (sorted again inside); any other count fails.
    static bool striaghtCalc(Hand window);  // ranks step down by one, or Ace, 4, 3, 2
    static bool StFlushCalc(Hand window);   // the same with all four suits equal
};

} // namespace Custom
