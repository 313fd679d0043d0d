#pragma once
// The cards the showdown compares when both hands share a category that is decided by a
// group of four cards. Hands are five cards; any other size yields no cards.
#include "cards/Cards.h"
#include "cards/HandCategories.h"

namespace Custom {

class FindCards : public HandCategories {
public:
    // For category 51, 31, 5, 4 or 3: the four cards that make it in the hand's sorted copy
    // (the quadruple; the first passing window in window order; the first of positions 0..2
    // with three of its suit behind, then those three; the higher pair then the lower pair).
    // Empty when the hand does not hold that category, and for every other category.
    static CardList FindCardList(int point, Hand endlist1);
};

} // namespace Custom
