#pragma once
// The hand rules exactly as the game's rules are written, step by step: stable sorted copies,
// the five four-card windows, the tests in their fixed order, card-list comparison. Slow and
// plain on purpose. HandStrength is proven equal to it over every five-card hand, and the
// public rules fall back to it for inputs the fast path does not take (wrong sizes, repeated
// or out-of-range cards), so every answer is the step-by-step one.
#include "cards/Cards.h"

#include <array>

namespace Custom {

class ReferenceRules {
public:
    // Every test of a five-card hand, each on its own; all false for other sizes.
    struct Tests {
        bool fourOfAKind = false;   // the card at position 0 or 1 has exactly four of its rank in the hand
        bool straightFlush = false; // some window passes the straight-flush window test
        bool threeOfAKind = false;  // some card has exactly two of its rank behind it
        bool flush = false;         // a card at position 0..2 has three or more of its suit behind it
        bool straight = false;      // some window passes the straight window test
        bool twoPair = false;       // exactly three distinct ranks
        bool pair = false;          // some card has exactly one of its rank behind it
        bool queensPair = false;    // as `pair`, for a card above Jack
        bool acesPair = false;      // as `pair`, for an Ace
        bool fourAces = false;      // exactly four Aces
    };

    static Tests RunTests(Hand hand);
    static int PointsOf(const Tests& tests);        // the category: first test that holds, in the fixed order
    static int QueensPointsOf(const Tests& tests);  // Queens Up factor or -1
    static float SuperPointsOf(const Tests& tests); // Super Bonus factor or -1
    static int BEt3PointsOf(const Tests& tests);    // Aces-only variant or -1

    static int CalculatePoints(Hand hand) { return PointsOf(RunTests(hand)); }
    static int CalculateQueensPoints(Hand hand) { return QueensPointsOf(RunTests(hand)); }
    static float CalculateSuperPoints(Hand hand) { return SuperPointsOf(RunTests(hand)); }
    static int CalculateBEt3Points(Hand hand) { return BEt3PointsOf(RunTests(hand)); }

    // Tie-break step on two card lists, each sorted highest first: the first lower rank loses,
    // equal through position 3 ties (2); lists that run out before that give -1.
    static int CompareLists(Hand dealerList, Hand playerList);
    // The showdown: 0 dealer wins, 1 player wins, 2 tie, -1 undecided.
    static int CalculateScoreBankervsPlayer(Hand dealer, Hand player);
    // The ranks the showdown compares for this hand against one of the same category, in
    // order; unused places hold 0.
    static std::array<int, 5> ComparedRanks(Hand hand);
    static std::array<int, 5> ComparedRanks(Hand hand, int points); // when the category is known already
};

} // namespace Custom
