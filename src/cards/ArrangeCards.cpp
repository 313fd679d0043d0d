#include "cards/ArrangeCards.h"

#include "cards/CSharpExtensions.h"
#include "cards/HandStrength.h"
#include "cards/RangeDraw.h"
#include "cards/Scoring.h"
#include "cards/SeededRandom.h"

#include <string>
#include <utility>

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
// kind, and loses to the dealer (who therefore qualifies). The dealer's hand is evaluated only
// for the few player hands that pass the first test.
bool dealerFavoured(FiveIds player, FiveIds dealer) {
    const std::uint32_t strength = HandStrength::Of(player);
    const int points = HandStrength::CategoryOf(strength);
    return points >= Scoring::TWOPAIR && points <= Scoring::THREEOFAKIND && HandStrength::Of(dealer) > strength;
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

// Shuffle2 of the 52-card deck written out step by step, the same draws in the same order:
// each step's range is a constant, so its draw needs no division and its swap no index sums.
// Always inlined: out of line, the generator would be reached through a pointer, and every
// card written (a byte, which may alias anything) would make it reload its state.
template <std::size_t I, class Source>
[[gnu::always_inline]] inline std::size_t shuffleDraw(Source& source) {
    return I + static_cast<std::size_t>(source.Range(0, static_cast<int>(52 - I)));
}
template <class Source, std::size_t... I>
[[gnu::always_inline]] inline void shuffleDeck(std::array<CardId, 52>& deck, Source& source, std::index_sequence<I...>) {
    (std::swap(deck[I], deck[shuffleDraw<I>(source)]), ...); // a comma fold: steps run in order
}
template <class Source>
[[gnu::always_inline]] inline void shuffleDeck(std::array<CardId, 52>& deck, Source& source) {
    shuffleDeck(deck, source, std::make_index_sequence<51>{});
}

// A SeededRandom's draws with the one float draw of a deal already made.
struct FirstFloatThen {
    float first;
    SeededRandom whole;
    float Range(float, float) { return first; }
    int Range(int minInclusive, int maxExclusive) { return whole.Range(minInclusive, maxExclusive); }
};

} // namespace

CardList ArrangeCards::initCards() { return freshDeck(); } // a copy: every deck has its own cards

int ArrangeCards::GenerateRandom(int a, int b, int count, RandomSource& source) {
    return detail::drawOtherThan(a, b, checkIfSame.at(static_cast<std::size_t>(count)), source);
}

int ArrangeCards::GenerateRandom(int a, int b, int count) { return GenerateRandom(a, b, count, CSharpExtensions::random()); }

// The deal itself, for any source type: a SeededRandom passed as such has its draws inlined.
// A biased deal may make 201 shuffles, and their draws are nearly all of its cost.
template <class Source>
ArrangeCards::Outcome ArrangeCards::dealFrom(int smDealerwin, Source& source, std::array<int, 6>& drawn,
                                             std::array<int, 6>& previous, std::span<Model::Cards, 10> out) {
    const float r = source.Range(0.0f, 5.0f);
    bool biased = static_cast<double>(r) + smDealerwin > 3.0;
    Outcome outcome;
    outcome.biased = biased;
    // The deck is held as card ids: shuffling those is shuffling the cards, draw for draw.
    std::array<CardId, 52> deck;
    for (std::size_t p = 0; p < deck.size(); ++p) deck[p] = static_cast<CardId>(p);
    const auto at = [&](int position) { return deck[static_cast<std::size_t>(position)]; };
    std::array<CardId, 5> player;
    std::array<CardId, 5> dealer;
    for (int attempt = 1;; ++attempt) {
        shuffleDeck(deck, source); // the same deck again: each attempt reshuffles the last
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
    const CardList& cards = freshDeck();
    for (std::size_t i = 0; i < 5; ++i) {
        out[i] = cards[player[i]];
        out[i + 5] = cards[dealer[i]];
    }
    return outcome;
}

// The game's generator draws from a copy that nothing else can reach (the deck's bytes could
// alias the caller's object), so its state stays in registers; the float draw, made out of
// line, comes first from the caller's object.
ArrangeCards::Outcome ArrangeCards::dealFromSeeded(int smDealerwin, SeededRandom& seeded, std::array<int, 6>& drawn,
                                                   std::array<int, 6>& previous, std::span<Model::Cards, 10> out) {
    FirstFloatThen draws{seeded.Range(0.0f, 5.0f), seeded};
    const Outcome outcome = dealFrom(smDealerwin, draws, drawn, previous, out);
    seeded = draws.whole;
    return outcome;
}

CardList ArrangeCards::getBiasedValue(int smDealerwin, RandomSource& source) {
    std::array<Model::Cards, 10> deal;
    Outcome outcome;
    std::span<Model::Cards, 10> out(deal);
    if (auto* seeded = dynamic_cast<SeededRandom*>(&source)) outcome = dealFromSeeded(smDealerwin, *seeded, no, checkIfSame, out);
    else outcome = dealFrom(smDealerwin, source, no, checkIfSame, out);
    lastAttempts_ = outcome.attempts;
    return CardList(deal.begin(), deal.end());
}

CardList ArrangeCards::getBiasedValue(int smDealerwin) { return getBiasedValue(smDealerwin, CSharpExtensions::random()); }

void ArrangeCards::DealInto(int smDealerwin, SeededRandom& source, DealState& state, std::span<Model::Cards, 10> out) {
    const Outcome outcome = dealFromSeeded(smDealerwin, source, state.no, state.checkIfSame, out);
    state.attempts = outcome.attempts;
    state.biased = outcome.biased;
}

int ArrangeCards::attemptsOfLastDeal() { return lastAttempts_; }

void ArrangeCards::Reset() {
    no.fill(0);
    checkIfSame.fill(0);
    lastAttempts_ = 0;
}

} // namespace Custom
