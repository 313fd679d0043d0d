#pragma once
// A five-card hand's category and the factors its side bets pay, plus the rank look-ups the
// round and the showdown use. A factor is a total return: the stake comes back inside it.
// Every operation works on its own copy of the hand, sorted by rank (stable). Hands other than
// five cards hold nothing: category 0, factors -1, ranks -1, tests false.
#include "cards/Cards.h"
#include "cards/HandStrength.h"

namespace Custom {

class Scoring {
public:
    static constexpr float SUPERFOURACES = 201.0f;
    static constexpr float SUPERFOUROFAKIND = 31.0f;
    static constexpr float SUPERSTRAIGHTFLUSH = 16.0f;
    static constexpr float SUPERTHREEOFAKIND = 3.0f;
    static constexpr float SUPERFLUSH = 2.5f;
    static constexpr float SUPERSTRAIGHT = 2.0f;
    static constexpr int FOUROFAKIND = 51;
    static constexpr int STRAIGHTFLUSH = 31;
    static constexpr int THREEOFAKIND = 9;
    static constexpr int FLUSH = 5;
    static constexpr int STRAIGHT = 4;
    static constexpr int TWOPAIR = 3;
    static constexpr int PAIR = 2;

    // Category: 51, 31, 9, 5, 4, 3, 2 or 0. Inline: the simulator calls it millions of times.
    static int CalculatePoints(Hand endlist1) {
        const int category = HandStrength::Category(endlist1);
        return category >= 0 ? category : referencePoints(endlist1);
    }
    static int CalculateQueensPoints(Hand endlist1);  // Queens Up factor; a pair pays only as Queens or better; else -1
    static float CalculateSuperPoints(Hand endlist1); // Super Bonus factor: 201, 31, 16, 3, 2.5, 2; else -1 (no pairs)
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
