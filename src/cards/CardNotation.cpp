/*
 * Converts typed card text to cards of a fresh deck and back. ParseCard turns one token into a
 * rank and a suit, which together give a deck position; Parse cuts the text at blanks and stops at
 * the first bad or repeated card, and ParseHand adds the five-card check. Failures in the two list
 * parsers travel as message text, and such a result holds no cards.
 */
#include "cards/CardNotation.h"

#include "cards/ArrangeCards.h"

#include <array>
#include <cctype>

namespace Custom {
namespace {

// Position is the value: rank is position + 2, suit is position. Reading and Format both index
// these strings, so their order must match the deck's numbering.
constexpr std::string_view RankLetters = "23456789TJQKA";
constexpr std::string_view SuitLetters = "shdc";

const CardList& deck() {
    static const CardList cards = ArrangeCards::initCards();
    return cards;
}

// The unsigned char cast is required: passing toupper or tolower a negative char is undefined.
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

int suitOf(char c) {
    const auto at = SuitLetters.find(lower(c));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

} // namespace

std::optional<Model::Cards> CardNotation::ParseCard(std::string_view text) {
    // Also keeps the size - 1 and back() below from running on empty text.
    if (text.size() < 2) return std::nullopt;
    const int rank = rankOf(text.substr(0, text.size() - 1));
    const int suit = suitOf(text.back());
    if (rank == 0 || suit < 0) return std::nullopt;
    // Suits lie in blocks of 13: Kd is suit 2, rank 13, so position 26 + 11 = 37.
    return deck()[static_cast<std::size_t>(suit * 13 + rank - 2)];
}

ParsedCards CardNotation::Parse(std::string_view text, std::string_view side) {
    ParsedCards parsed;
    const std::string who(side);
    // Indexed by face index, so Th and 10H count as one card.
    std::array<bool, 52> seen{};
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        // Only trailing blanks were left; blank text thus ends with no cards and no error.
        if (start == i) break;
        const std::string_view token = text.substr(start, i - start);
        const std::optional<Model::Cards> card = ParseCard(token);
        if (!card) {
            // ParseCard gives no reason, so its checks are repeated in order; a token wrong in
            // both parts reports its rank.
            if (token.size() < 2) parsed.error = who + " card " + quoted(token) + " needs a rank and a suit";
            else if (rankOf(token.substr(0, token.size() - 1)) == 0)
                parsed.error = who + " card " + quoted(token) + " has an unknown rank " + quoted(token.substr(0, token.size() - 1)) +
                               " (use 2-9, T or 10, J, Q, K, A)";
            else parsed.error = who + " card " + quoted(token) + " has an unknown suit " + quoted(token.substr(token.size() - 1)) + " (use s, h, d, c)";
            break;
        }
        auto& once = seen[static_cast<std::size_t>(card->faceIndex())];
        if (once) {
            parsed.error = who + " card " + quoted(Format(*card)) + " appears twice";
            break;
        }
        once = true;
        parsed.cards.push_back(*card);
    }
    if (!parsed.error.empty()) parsed.cards.clear();
    return parsed;
}

ParsedCards CardNotation::ParseHand(std::string_view text, std::string_view side) {
    ParsedCards parsed = Parse(text, side);
    // Returns early so that the count check cannot replace Parse's message with one about zero
    // cards.
    if (!parsed.error.empty()) return parsed;
    if (parsed.cards.size() != 5) {
        const std::size_t count = parsed.cards.size();
        parsed.error = std::string(side) + " hand has " + std::to_string(count) + (count == 1 ? " card" : " cards") + ", needs 5";
        parsed.cards.clear();
    }
    return parsed;
}

std::string CardNotation::Format(const Model::Cards& card) {
    // Unchecked lookup: the card must have rank 2..14 and suit 0..3, which a default-made Cards
    // lacks.
    std::string text(1, RankLetters[static_cast<std::size_t>(card.index - 2)]);
    text += SuitLetters[static_cast<std::size_t>(card.suit)];
    return text;
}

std::string CardNotation::Format(Hand cards) {
    std::string text;
    for (const auto& card : cards) {
        if (!text.empty()) text += ' ';
        text += Format(card);
    }
    return text;
}

std::string CardNotation::SharedCardError(Hand player, Hand dealer) {
    // The player's order decides which shared card is named.
    for (const auto& p : player)
        for (const auto& d : dealer)
            if (p.faceIndex() == d.faceIndex()) return "card '" + Format(p) + "' is in both hands";
    return "";
}

} // namespace Custom
