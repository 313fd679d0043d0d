#pragma once
// One playing card. A plain value: made once by the deck and never changed afterwards, so
// hands, the deck and a deal can copy it freely; callers tell cards apart by `index` and `suit`.
#include "cards/PictureName.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Custom::Model {

struct Cards {
    int index = 0;      // rank 2..14: 11 Jack, 12 Queen, 13 King, 14 Ace
    int suit = 0;       // 0..3, picture letters "s", "h", "d", "c"; suits are never ranked
    PictureName image;  // picture name: suit letter then rank text ("h13" is the King of suit 1)

    Cards() = default;
    constexpr Cards(int index, std::string_view image, int suit) : index(index), suit(suit), image(image) {}

    // Number 0..51 that picks the card's face picture; equals the card's position in a fresh deck.
    constexpr int faceIndex() const { return (index - 2) + 13 * suit; }

    constexpr bool operator==(const Cards& other) const = default;
};

} // namespace Custom::Model

namespace Custom {

using Hand = std::span<const Model::Cards>;   // a hand as the rules read it: five cards, never changed
using CardList = std::vector<Model::Cards>;   // cards a rule hands back; empty where the answer is "none"

// A card as its face index, 0..51: what the deal shuffles and what the fastest rules read.
using CardId = std::uint8_t;
using FiveIds = std::span<const CardId, 5>; // a hand as five distinct card ids

} // namespace Custom
