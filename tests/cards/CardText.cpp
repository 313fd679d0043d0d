/*
 * Turns written cards into the library's card records: hand cuts its text at blanks and passes
 * each piece to card, which reads suit and rank and picks the record by its place in a fresh deck.
 */
#include "CardText.h"

#include "cards/ArrangeCards.h"

#include <stdexcept>
#include <string>

namespace cardtest {

Custom::Model::Cards card(std::string_view text) {
    static const std::string_view ranks = "23456789TJQKA";
    static const std::string_view suits = "shdc";
    if (text.size() < 2) throw std::invalid_argument("bad card");
    const std::string_view rank = text.substr(0, text.size() - 1);
    const auto suit = suits.find(text.back());
    // "10" is the one two-character rank accepted, read as T at position 8, so "10h" picks deck
    // place 1 * 13 + 8 = 21.
    const auto r = rank == "10" ? ranks.find('T') : rank.size() == 1 ? ranks.find(rank[0]) : std::string_view::npos;
    if (suit == std::string_view::npos || r == std::string_view::npos) throw std::invalid_argument("bad card " + std::string(text));
    return Custom::ArrangeCards::initCards()[suit * 13 + r];
}

Custom::CardList hand(std::string_view text) {
    Custom::CardList cards;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find(' ', start);
        const auto piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Leading or doubled blanks give empty pieces; passed on, they would make card throw.
        if (!piece.empty()) cards.push_back(card(piece));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return cards;
}

} // namespace cardtest
