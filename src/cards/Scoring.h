#pragma once
// A five-card hand's category and the factors its side bets pay, plus the rank look-ups the
// round and the showdown use. A factor is a total return: the stake comes back inside it.
// Every operation works on its own copy of the hand, sorted by rank (stable). Hands other than
// five cards hold nothing: category 0, factors -1, ranks -1, tests false.
#include "cards/Cards.h"
#include "cards/HandCategories.h"
#include "cards/HandStrength.h"
#include "cards/SuperBonusFactors.h"

namespace Custom {

class Scoring : public HandCategories, public SuperBonusFactors {
public:
    // Category: 51, 31, 9, 5, 4, 3, 2 or 0. Inline: the simulator calls it millions of times.
    static int CalculatePoints(Hand endlist1) {
        const int category = HandStrength::Category(endlist1);
        return category >= 0 ? category : referencePoints(endlist1);
    }
    // The same for five distinct card ids (0..51), unchecked: the deal's and the simulator's form.
    static int CalculatePoints(FiveIds endlist1) { return HandStrength::Category(endlist1); }
    static int CalculateQueensPoints(Hand endlist1);  // Queens Up factor; a pair pays only as Queens or better; else -1
    static float CalculateSuperPoints(Hand endlist1); // Super Bonus factor: 201, 31, 16, 3, 2.5, 2; else -1 (no pairs)
    // The same two factors of a packed strength (HandStrength::Of), for callers that hold it.
    static int QueensPointsOf(std::uint32_t strength) {
        const int category = HandStrength::CategoryOf(strength);
        if (category >= TWOPAIR) return category;
        return category == PAIR && HandStrength::LeadRank(strength) >= 12 ? PAIR : -1;
    }
    static float SuperPointsOf(std::uint32_t strength) {
        switch (HandStrength::CategoryOf(strength)) {
        case FOUROFAKIND: return HandStrength::LeadRank(strength) == 14 ? SUPERFOURACES : SUPERFOUROFAKIND;
        case STRAIGHTFLUSH: return SUPERSTRAIGHTFLUSH;
        case THREEOFAKIND: return SUPERTHREEOFAKIND;
        case FLUSH: return SUPERFLUSH;
        case STRAIGHT: return SUPERSTRAIGHT;
        default: return -1.0f;
        }
    }
    static int CalculateBEt3Points(Hand endlist1);    // as Queens Up, but a pair pays only as Aces

    static bool check4ACES(Hand endlist);      // exactly four Aces (any hand size)
    static bool checkQueenspair(Hand endlist); // a card above Jack with exactly one of its rank behind it
    static bool checkAcesUppair(Hand endlist); // the same for Aces only

    static int pointIndexcheckPAIR(Hand endlist1);       // first rank with exactly one more behind it; -1 none
    static int pointIndexcheckThreePair(Hand endlist1);  // first rank with exactly two more behind it; -1 none
    static int pointIndexcheck4ofAKind(Hand endlist1);   // the quadruple rank; -1 none
    static int pointIndexcheckTWOPAIR(Hand endlist1);    // first repeated rank when three or two ranks are held; else -1
    static int checkINDEXFlush(Hand endlist);            // top rank of the four-of-one-suit, -1 none
    static int CheckStraightIndex(Hand endlist1);        // second card of the first straight window as cut; 0 none

private:
    static int referencePoints(Hand endlist1); // the step-by-step answer for hands the fast path does not take
};

} // namespace Custom
