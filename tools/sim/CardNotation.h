#pragma once
// Cards as operators type them: rank 2-9, T or 10, J, Q, K, A, then suit s h d c (suits 0..3),
// e.g. "As Kd 4c 3s 2h". Letters may be in either case.
#include "cards/Cards.h"

#include <string>
#include <string_view>

namespace sim {

struct ParsedHand {
    Custom::CardList cards;
    std::string error; // empty when the text was five good cards
};

class CardNotation {
public:
    // Five cards separated by blanks; `side` names the hand in error messages.
    static ParsedHand parseHand(std::string_view text, std::string_view side);
    // The card written back: "Ks", "Td", "2h".
    static std::string format(const Custom::Model::Cards& card);
    // A list of cards written back, separated by single blanks.
    static std::string format(Custom::Hand cards);
    // An error naming the first card that appears in both hands, or empty.
    static std::string sharedCardError(Custom::Hand player, Custom::Hand dealer);
};

} // namespace sim
