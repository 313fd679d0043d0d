#pragma once
// Hands for tests written the way a person reads them: "As Kd 4c 3s 2h", read by the card
// library's own notation. A typo in a test throws rather than dealing some other card.
#include "cards/CardNotation.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace cardtest {

// One card from "As", "Td", "10h"; suits s h d c are suits 0..3.
inline Custom::Model::Cards card(std::string_view text) {
    if (auto parsed = Custom::CardNotation::ParseCard(text)) return *parsed;
    throw std::invalid_argument("bad card " + std::string(text));
}

// Cards separated by blanks, each at most once.
inline Custom::CardList hand(std::string_view text) {
    Custom::ParsedCards parsed = Custom::CardNotation::Parse(text, "test");
    if (!parsed.error.empty()) throw std::invalid_argument(parsed.error);
    return parsed.cards;
}

} // namespace cardtest
