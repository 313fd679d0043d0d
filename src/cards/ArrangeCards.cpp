#include "cards/ArrangeCards.h"

#include "cards/CSharpExtensions.h"
#include "cards/RangeDraw.h"
#include "cards/Rules.h"
#include "cards/Scoring.h"
#include "cards/SeededRandom.h"

#include <algorithm>
#include <string>

namespace Custom {
namespace {

struct Slot {
    int low;
    int high; // excluded
};
// Slots 0..2 give the player's third to fifth card, 3..5 the dealer's; no range overlaps
// another or the fixed positions, so a deal never repeats a card.
constexpr std::array<Slot, 6> Slots{{{6, 8}, {9, 12}, {13, 16}, {34, 37}, {39, 42}, {45, 49}}};
constexpr std::array<int, 2> PlayerFixed{4, 5};
constexpr std::array<int, 2> DealerFixed{32, 33};

// A deal accepted by the check: the player holds two pair, a straight, a flush or three of a
// kind, and loses to the dealer (who therefore qualifies).
bool dealerFavoured(Hand player, Hand dealer) {
    const int points = Scoring::CalculatePoints(player);
    return points >= Scoring::TWOPAIR && points <= Scoring::THREEOFAKIND && Rules::CalculateScoreBankervsPlayer(dealer, player) == 0;
}

// The cards of a fresh deck, made once; position p holds the card of face index p.
const CardList& freshDeck() {
    static const CardList prototype = [] {
        CardList deck;
        deck.reserve(52);
        for (int p = 0; p < 52; ++p) {
            std::string image(ArrangeCards::suitLetters[static_cast<std::size_t>(p / 13)]);
            image += ArrangeCards::imageaArray[static_cast<std::size_t>(p % 13)];
            deck.emplace_back(p % 13 + 2, image, p / 13);
        }
        return deck;
    }();
    return prototype;
}

} // namespace

CardList ArrangeCards::initCards() { return freshDeck(); } // a copy: every deck has its own cards

int ArrangeCards::GenerateRandom(int a, int b, int count, RandomSource& source) {
    return detail::drawOtherThan(a, b, checkIfSame.at(static_cast<std::size_t>(count)), source);
}

int ArrangeCards::GenerateRandom(int a, int b, int count) { return GenerateRandom(a, b, count, CSharpExtensions::random()); }

// The deal itself, for any source type: a SeededRandom passed as such has its draws inlined,
// which keeps 201 shuffles well inside a frame.
template <class Source>
ArrangeCards::Outcome ArrangeCards::dealFrom(int smDealerwin, Source& source, std::array<int, 6>& drawn,
                                             std::array<int, 6>& previous, std::span<Model::Cards, 10> out) {
    const float r = source.Range(0.0f, 5.0f);
    bool biased = static_cast<double>(r) + smDealerwin > 3.0;
    Outcome outcome;
    outcome.biased = biased;
    // The deck is held as the face index at each position: shuffling those is shuffling the
    // cards, draw for draw, and lets the generator's state stay in registers.
    const CardList& cards = freshDeck();
    std::array<int, 52> deck;
    for (std::size_t p = 0; p < deck.size(); ++p) deck[p] = static_cast<int>(p);
    const auto at = [&](int position) { return cards[static_cast<std::size_t>(deck[static_cast<std::size_t>(position)])]; };
    std::array<Model::Cards, 5> player;
    std::array<Model::Cards, 5> dealer;
    for (int attempt = 1;; ++attempt) {
        CSharpExtensions::Shuffle2(deck, source);
        for (std::size_t k = 0; k < Slots.size(); ++k) {
            drawn[k] = detail::drawOtherThan(Slots[k].low, Slots[k].high, previous[k], source);
            previous[k] = drawn[k];
        }
        player = {at(PlayerFixed[0]), at(PlayerFixed[1]), at(drawn[0]), at(drawn[1]), at(drawn[2])};
        dealer = {at(DealerFixed[0]), at(DealerFixed[1]), at(drawn[3]), at(drawn[4]), at(drawn[5])};
        const bool checked = biased && attempt <= MaxCheckedDeals;
        if (!checked || dealerFavoured(player, dealer)) {
            outcome.attempts = attempt;
            break;
        }
        biased = true;
    }
    CSharpExtensions::Shuffle2(dealer, source);
    CSharpExtensions::Shuffle2(player, source);
    std::copy(player.begin(), player.end(), out.begin());
    std::copy(dealer.begin(), dealer.end(), out.begin() + 5);
    return outcome;
}

CardList ArrangeCards::getBiasedValue(int smDealerwin, RandomSource& source) {
    std::array<Model::Cards, 10> deal;
    Outcome outcome;
    if (auto* seeded = dynamic_cast<SeededRandom*>(&source)) outcome = dealFrom(smDealerwin, *seeded, no, checkIfSame, deal);
    else outcome = dealFrom(smDealerwin, source, no, checkIfSame, deal);
    lastAttempts_ = outcome.attempts;
    return CardList(deal.begin(), deal.end());
}

CardList ArrangeCards::getBiasedValue(int smDealerwin) { return getBiasedValue(smDealerwin, CSharpExtensions::random()); }

void ArrangeCards::DealInto(int smDealerwin, SeededRandom& source, DealState& state, std::span<Model::Cards, 10> out) {
    const Outcome outcome = dealFrom(smDealerwin, source, state.no, state.checkIfSame, out);
    state.attempts = outcome.attempts;
    state.biased = outcome.biased;
}

int ArrangeCards::attemptsOfLastDeal() { return lastAttempts_; }

void ArrangeCards::reset() {
    no.fill(0);
    checkIfSame.fill(0);
    lastAttempts_ = 0;
}

} // namespace Custom
