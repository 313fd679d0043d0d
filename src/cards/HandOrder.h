#pragma once
// The sorted copies and four-card windows every step-by-step hand test starts from.
#include "cards/Cards.h"

#include <array>
#include <cstddef>

namespace Custom::detail {

// Stable sort by rank, highest first: cards of equal rank keep their order.
template <std::size_t N>
constexpr void sortByRank(std::array<Model::Cards, N>& cards) {
    for (std::size_t i = 1; i < N; ++i) {
        const Model::Cards card = cards[i];
        std::size_t j = i;
        for (; j > 0 && cards[j - 1].index < card.index; --j) cards[j] = cards[j - 1];
        cards[j] = card;
    }
}

// A sorted copy of a five-card hand (the caller checks the size).
inline std::array<Model::Cards, 5> sortedFive(Hand hand) {
    std::array<Model::Cards, 5> cards{hand[0], hand[1], hand[2], hand[3], hand[4]};
    sortByRank(cards);
    return cards;
}

// Window k of a sorted five-card hand: positions k, k+1, k+2, k+3 modulo 5, in that order.
inline std::array<Model::Cards, 4> window(const std::array<Model::Cards, 5>& sorted, int k) {
    return {sorted[k % 5], sorted[(k + 1) % 5], sorted[(k + 2) % 5], sorted[(k + 3) % 5]};
}

// Window tests on a window already sorted by rank.
inline bool isAceLowWindow(const std::array<Model::Cards, 4>& w) {
    return w[0].index == 14 && w[3].index == 2 && w[2].index == 3 && w[1].index == 4;
}
inline bool isStraightWindow(const std::array<Model::Cards, 4>& w) {
    const bool steps = w[0].index - w[1].index == 1 && w[1].index - w[2].index == 1 && w[2].index - w[3].index == 1;
    return steps || isAceLowWindow(w);
}
inline bool isStraightFlushWindow(const std::array<Model::Cards, 4>& w) {
    bool steps = true;
    for (int i = 0; i < 3; ++i) steps = steps && w[i].index - w[i + 1].index == 1 && w[i].suit == w[i + 1].suit;
    const bool oneSuit = w[0].suit == w[1].suit && w[1].suit == w[2].suit && w[2].suit == w[3].suit;
    return steps || (isAceLowWindow(w) && oneSuit);
}

// How many cards after position i share the card's rank.
inline int sameRankBehind(Hand sorted, std::size_t i) {
    int n = 0;
    for (std::size_t j = i + 1; j < sorted.size(); ++j) n += sorted[j].index == sorted[i].index;
    return n;
}

// How many cards of the hand have this rank.
inline int countRank(Hand hand, int index) {
    int n = 0;
    for (const auto& card : hand) n += card.index == index;
    return n;
}

// How many cards after position i share the card's suit.
inline int sameSuitBehind(Hand sorted, std::size_t i) {
    int n = 0;
    for (std::size_t j = i + 1; j < sorted.size(); ++j) n += sorted[j].suit == sorted[i].suit;
    return n;
}

} // namespace Custom::detail
