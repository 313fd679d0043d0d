/*
 * Picks the four cards behind a hand's category, working on a rank-sorted copy so the caller's
 * hand keeps its order. Straights and flushes are delegated to ScoringCards; quadruples and two
 * pairs are found here by counting ranks.
 */
#include "cards/FindCards.h"

#include "cards/HandOrder.h"
#include "cards/ScoringCards.h"

namespace Custom {

CardList FindCards::FindCardList(int point, Hand endlist1) {
    // sortedFive reads five positions unchecked, so this test must come first.
    if (endlist1.size() != 5) return {};
    const auto sorted = detail::sortedFive(endlist1);
    const Hand hand(sorted);
    switch (point) {
    case FOUROFAKIND:
        // Four equal ranks in a sorted five start at position 0 or 1.
        for (std::size_t i = 0; i < 2; ++i) {
            if (detail::countRank(hand, sorted[i].index) != 4) continue;
            CardList four;
            for (const auto& card : sorted)
                if (card.index == sorted[i].index) four.push_back(card);
            return four;
        }
        return {};
    case STRAIGHTFLUSH: return ScoringCards::getStraightFlush(hand);
    case FLUSH: return ScoringCards::getFlush(hand);
    case STRAIGHT: return ScoringCards::getStaight(hand);
    case TWOPAIR: {
        CardList pairs; // ranks held exactly twice, higher pair first since the copy is sorted
        int pairCount = 0;
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (detail::countRank(hand, sorted[i].index) != 2) continue;
            pairs.push_back(sorted[i]);
            // Only the first card of a pair finds one behind it, so KK772 counts 2; KK777 counts 1
            // and yields nothing.
            pairCount += detail::sameRankBehind(hand, i);
        }
        return pairCount == 2 ? pairs : CardList{};
    }
    default: return {};
    }
}

} // namespace Custom
