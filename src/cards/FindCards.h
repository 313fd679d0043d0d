#pragma once
// The cards the showdown compares when both hands share a category that is decided by a
// group of four cards. Hands are five cards; any other size yields no cards.
#include "cards/Cards.h"

namespace Custom {

class FindCards {
public:
    static constexpr int FOUROFAKIND = 51;
    static constexpr int STRAIGHTFLUSH = 31;
    static constexpr int THREEOFAKIND = 9;
    static constexpr int FLUSH = 5;
    static constexpr int STRAIGHT = 4;
    static constexpr int TWOPAIR = 3;
    static constexpr int PAIR = 2;

    // For category 51, 31, 5, 4 or 3: the four cards that make it in the hand's sorted copy
    // (the quadruple; the first passing window in window order; the first of positions 0..2
    // with three of its suit behind, then those three; the higher pair then the lower pair).
    // Empty when the hand does not hold that category, and for every other category.
    static CardList FindCardList(int point, Hand endlist1);
};

} // namespace Custom
