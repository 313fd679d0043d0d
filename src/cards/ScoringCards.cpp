/*
 * Picks out the cards that make up a hand's category. getCards sorts a copy of the hand once and
 * hands it to one selector, chosen by the category number. The selectors do not sort for
 * themselves, so a direct caller must pass a sorted hand to get the highest cards. Straights and
 * straight flushes share one search over four-card windows, and nothing is kept between calls.
 */
#include "cards/ScoringCards.h"

#include "cards/HandOrder.h"

#include <array>

namespace Custom {
namespace {

std::array<Model::Cards, 4> sortedWindow(Hand window) {
    std::array<Model::Cards, 4> cards{window[0], window[1], window[2], window[3]};
    detail::sortByRank(cards);
    return cards;
}

// A five-card sorted hand as an array, so windows can be cut from it.
std::array<Model::Cards, 5> asFive(Hand sorted) { return {sorted[0], sorted[1], sorted[2], sorted[3], sorted[4]}; }

// The passing window comes back as it was cut: the tests sort their own copy, so that order does
// not reach the result.
template <class Test>
CardList firstWindow(Hand endlist, Test passes) {
    if (endlist.size() != 5) return {};
    const auto sorted = asFive(endlist);
    for (int k = 0; k < 5; ++k) {
        const auto w = detail::window(sorted, k);
        if (passes(Hand(w))) return CardList(w.begin(), w.end());
    }
    return {};
}

} // namespace

// The size test must come first, because sortedWindow reads four cards without checking.
bool ScoringCards::striaghtCalc(Hand window) { return window.size() == 4 && detail::isStraightWindow(sortedWindow(window)); }

bool ScoringCards::StFlushCalc(Hand window) { return window.size() == 4 && detail::isStraightFlushWindow(sortedWindow(window)); }

CardList ScoringCards::get4ofAKind(Hand endlist) {
    if (endlist.size() != 5) return {};
    for (const auto& card : endlist) {
        int same = 0;
        for (const auto& other : endlist) same += other.index == card.index;
        // The count includes the card itself, hence 4 and not 3.
        if (same != 4) continue;
        CardList four;
        for (const auto& other : endlist)
            if (other.index == card.index) four.push_back(other);
        return four;
    }
    return {};
}

CardList ScoringCards::getStraightFlush(Hand endlist) { return firstWindow(endlist, StFlushCalc); }

CardList ScoringCards::getStaight(Hand endlist) { return firstWindow(endlist, striaghtCalc); }

CardList ScoringCards::getThreePair(Hand endlist) {
    if (endlist.size() != 5) return {};
    for (std::size_t i = 0; i < endlist.size(); ++i) {
        // Exactly two: in a quadruple the first card has three behind it, so the match would start
        // at the second.
        if (detail::sameRankBehind(endlist, i) != 2) continue;
        CardList three{endlist[i]};
        for (std::size_t j = i + 1; j < endlist.size(); ++j)
            if (endlist[j].index == endlist[i].index) three.push_back(endlist[j]);
        return three;
    }
    return {};
}

CardList ScoringCards::getFlush(Hand endlist) {
    if (endlist.size() != 5) return {};
    for (std::size_t i = 0; i < 3; ++i) {
        // Five of one suit give the first card four behind it, so more than three must pass too;
        // the size limit below then drops the lowest card.
        if (detail::sameSuitBehind(endlist, i) < 3) continue;
        CardList four{endlist[i]};
        for (std::size_t j = i + 1; j < endlist.size() && four.size() < 4; ++j)
            if (endlist[j].suit == endlist[i].suit) four.push_back(endlist[j]);
        return four;
    }
    return {};
}

CardList ScoringCards::get2Pair(Hand endlist) {
    if (endlist.size() != 5) return {};
    CardList cards;
    for (std::size_t i = 0; i < endlist.size(); ++i) {
        std::size_t leader = 0;
        while (endlist[leader].index != endlist[i].index) ++leader;
        // K K 7 7 3 gives second K, first K, second 7, first 7; the 3 leads only itself and is
        // left out.
        if (leader == i) continue; // a group's leader is appended after each of its followers
        cards.push_back(endlist[i]);
        cards.push_back(endlist[leader]);
    }
    return cards;
}

CardList ScoringCards::getpair(Hand endlist) {
    if (endlist.size() != 5) return {};
    for (std::size_t i = 0; i < endlist.size(); ++i) {
        if (detail::sameRankBehind(endlist, i) != 1) continue;
        for (std::size_t j = i + 1; j < endlist.size(); ++j)
            if (endlist[j].index == endlist[i].index) return {endlist[i], endlist[j]};
    }
    return {};
}

CardList ScoringCards::getCards(Hand endlist1, int score) {
    if (endlist1.size() != 5) return {};
    const auto sorted = detail::sortedFive(endlist1);
    const Hand hand(sorted);
    // The score is a category, not a Super Bonus factor: 31 is a straight flush here but four of a
    // kind there.
    switch (score) {
    case FOUROFAKIND: return get4ofAKind(hand);
    case STRAIGHTFLUSH: return getStraightFlush(hand);
    case THREEOFAKIND: return getThreePair(hand);
    case FLUSH: return getFlush(hand);
    case STRAIGHT: return getStaight(hand);
    case TWOPAIR: return get2Pair(hand);
    case PAIR: return getpair(hand);
    default: return {};
    }
}

} // namespace Custom
