#pragma once
// Cards as people type them: rank 2-9, T or 10, J, Q, K, A, then suit s h d c (suits 0..3),
// e.g. "As Kd 4c 3s 2h". Letters may be in either case. The one reader and writer of card
// text, for the operator tools and the tests alike.
#include "cards/Cards.h"

#include <optional>
#include <string>
#include <string_view>

namespace Custom {

struct ParsedCards {
    CardList cards;    // the cards of a fresh deck, in the order written; empty on an error
    std::string error; // empty when the text was good
};

class CardNotation {
public:
    // One card ("As", "td", "10h"), or none when the text is not a card.
    static std::optional<Model::Cards> ParseCard(std::string_view text);
    // Cards separated by blanks, each at most once; `side` names them in error messages.
    static ParsedCards Parse(std::string_view text, std::string_view side);
    // As Parse, but exactly five cards.
    static ParsedCards ParseHand(std::string_view text, std::string_view side);
    // The card written back: "Ks", "Td", "2h".
    static std::string Format(const Model::Cards& card);
    // Cards written back, separated by single blanks.
    static std::string Format(Hand cards);
    // An error naming the first card that appears in both hands, or empty.
    static std::string SharedCardError(Hand player, Hand dealer);
};

} // namespace Custom
