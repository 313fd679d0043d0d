#pragma once
// Walks all 2,598,960 five-card hands of one deck, in deck order, without allocating: the
// census of the operator tool, the proof that the fast rules equal the literal ones, and the
// speed benchmarks all see the same hands.
#include "cards/ArrangeCards.h"
#include "cards/Cards.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Custom {

inline constexpr std::int64_t AllFiveCardHands = 2598960;

template <class Visit>
void ForEveryHand(Visit&& visit) {
    static const CardList deck = ArrangeCards::initCards();
    std::array<Model::Cards, 5> hand;
    const auto card = [&](int i) { return deck[static_cast<std::size_t>(i)]; };
    for (int a = 0; a < 48; ++a) {
        hand[0] = card(a);
        for (int b = a + 1; b < 49; ++b) {
            hand[1] = card(b);
            for (int c = b + 1; c < 50; ++c) {
                hand[2] = card(c);
                for (int d = c + 1; d < 51; ++d) {
                    hand[3] = card(d);
                    for (int e = d + 1; e < 52; ++e) {
                        hand[4] = card(e);
                        visit(Hand(hand));
                    }
                }
            }
        }
    }
}

} // namespace Custom
