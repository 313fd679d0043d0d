/*
 * Turns typed cards into entries of the deck and cards back into text. Both directions rest on the
 * order of the two letter strings, where a letter's position stands for its rank or suit. Parsing
 * goes through a face number, suit * 13 + rank - 2, which picks the card from the deck and also
 * marks it as seen.
 */
#include "CardNotation.h"

#include "cards/ArrangeCards.h"

#include <array>
#include <cctype>

namespace sim {
namespace {

// Position plus 2 is the rank: T stands at 8 and gives 10, A at 12 and gives 14.
constexpr std::string_view RankLetters = "23456789TJQKA";
constexpr std::string_view SuitLetters = "shdc";

const Custom::CardList& deck() {
    static const Custom::CardList cards = Custom::ArrangeCards::initCards();
    return cards;
}

// The cast matters because toupper and tolower are undefined for negative char values.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Rank 2..14 of the rank text, or 0.
int rankOf(std::string_view text) {
    if (text == "10") return 10;
    if (text.size() != 1) return 0;
    const auto at = RankLetters.find(upper(text[0]));
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 2;
}

} // namespace

// Returns either five distinct cards or an error with no cards, never a partial hand.
ParsedHand CardNotation::parseHand(std::string_view text, std::string_view side) {
    ParsedHand parsed;
    std::array<bool, 52> seen{};
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        // Reached with an empty token only when blanks end the text.
        if (start == i) break;
        const std::string_view token = text.substr(start, i - start);
        ++count;
        if (!parsed.error.empty()) continue; // keep counting, report the first fault
        if (token.size() < 2) {
            parsed.error = std::string(side) + " card '" + std::string(token) + "' needs a rank and a suit";
            continue;
        }
        // The last character is the suit and whatever stands before it the rank, so "10h" splits
        // into "10" and "h".
        const int rank = rankOf(token.substr(0, token.size() - 1));
        const auto suit = SuitLetters.find(lower(token.back()));
        if (rank == 0) {
            parsed.error = std::string(side) + " card '" + std::string(token) + "' has an unknown rank '" +
                           std::string(token.substr(0, token.size() - 1)) + "' (use 2-9, T or 10, J, Q, K, A)";
        } else if (suit == std::string_view::npos) {
            parsed.error = std::string(side) + " card '" + std::string(token) + "' has an unknown suit '" + token.back() + "' (use s, h, d, c)";
        } else {
            // For "Kd" the suit is 2 and the rank 13, so the face is 2 * 13 + 11 = 37.
            const auto face = static_cast<std::size_t>(suit * 13 + static_cast<std::size_t>(rank - 2));
            if (seen[face]) parsed.error = std::string(side) + " card '" + std::string(token) + "' appears twice";
            seen[face] = true;
            parsed.cards.push_back(deck()[face]);
        }
    }
    // A wrong count is reported only when no single card was at fault.
    if (parsed.error.empty() && count != 5)
        parsed.error = std::string(side) + " hand has " + std::to_string(count) + (count == 1 ? " card" : " cards") + ", needs 5";
    if (!parsed.error.empty()) parsed.cards.clear();
    return parsed;
}

// The card's index must be 2..14 and its suit 0..3, as both are used as string positions
// unchecked.
std::string CardNotation::format(const Custom::Model::Cards& card) {
    std::string text(1, RankLetters[static_cast<std::size_t>(card.index - 2)]);
    text += SuitLetters[static_cast<std::size_t>(card.suit)];
    return text;
}

std::string CardNotation::format(Custom::Hand cards) {
    std::string text;
    for (const auto& card : cards) {
        if (!text.empty()) text += ' ';
        text += format(card);
    }
    return text;
}

std::string CardNotation::sharedCardError(Custom::Hand player, Custom::Hand dealer) {
    for (const auto& p : player)
        for (const auto& d : dealer)
            if (p.faceIndex() == d.faceIndex()) return "card '" + format(p) + "' is in both hands";
    return "";
}

} // namespace sim
