#pragma once
// A card's picture name ("s2", "h13", "c1") held inline, so a card stays a small value that
// hands, decks and deals copy without touching the heap.
#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Custom::Model {

class PictureName {
public:
    static constexpr std::size_t Capacity = 7; // longest name a card can carry

    constexpr PictureName() = default;
    // Throws std::length_error for a name longer than Capacity: only the deck makes cards,
    // so a long name is a programming fault, not player input.
    constexpr PictureName(std::string_view text) { // NOLINT: implicit, a card is built from text
        if (text.size() > Capacity) throw std::length_error("picture name longer than 7 characters");
        std::copy(text.begin(), text.end(), chars_.begin());
        size_ = static_cast<unsigned char>(text.size());
    }
    constexpr PictureName(const char* text) : PictureName(std::string_view(text)) {} // NOLINT

    constexpr std::string_view view() const { return {chars_.data(), size_}; } // the name as text
    std::string str() const { return std::string(view()); }                      // an owned copy
    constexpr operator std::string_view() const { return view(); }              // NOLINT: reads as text

    constexpr bool operator==(const PictureName& other) const { return view() == other.view(); }
    constexpr bool operator==(std::string_view other) const { return view() == other; }
    constexpr bool operator==(const char* other) const { return view() == std::string_view(other); }

private:
    std::array<char, Capacity> chars_{};
    unsigned char size_ = 0;
};

} // namespace Custom::Model
