#pragma once
// Ten cards dealt fairly: the first ten of a uniform shuffle, drawn as a partial shuffle
// (ten draws instead of fifty-one). Positions 0..4 are the player's, 5..9 the dealer's.
#include "cards/ArrangeCards.h"
#include "cards/SeededRandom.h"

#include <array>
#include <span>

namespace sim {

inline void DealFair(Custom::SeededRandom& random, std::span<Custom::Model::Cards, 10> out) {
    static const Custom::CardList deck = Custom::ArrangeCards::initCards();
    std::array<std::uint8_t, 52> order;
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 10; ++i) {
        const int j = random.Range(i, 52);
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
        out[static_cast<std::size_t>(i)] = deck[order[static_cast<std::size_t>(i)]];
    }
}

} // namespace sim
