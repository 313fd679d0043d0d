#pragma once
// Hands for tests written the way a person reads them: "As Kd 4c 3s 2h".
#include "cards/Cards.h"

#include <string_view>

namespace cardtest {

// One card from "As", "Td", "10h"; suits s h d c are suits 0..3.
Custom::Model::Cards card(std::string_view text);
// Cards separated by blanks.
Custom::CardList hand(std::string_view text);

} // namespace cardtest
