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
// The deck positions the slots draw: 0..2 for the player's third to fifth card, 3..5 for the
// dealer's (the first two of each hand sit at fixed positions). In a uniformly shuffled deck
// every position holds an equally likely card, so the deal keeps them as slot state only.
constexpr std::array<Slot, 6> Slots{{{6, 8}, {9, 12}, {13, 16}, {34, 37}, {39, 42}, {45, 49}}};

// The check's first half: the player holds two pair, a straight, a flush or three of a kind.
// The second is the dealer's hand beating it (so the dealer qualifies).
bool strongForThePlayer(std::uint32_t strength) {
    const int points = HandStrength::CategoryOf(strength);
    return points >= Scoring::TWOPAIR && points <= Scoring::THREEOFAKIND;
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

// An attempt draws only what it deals: each hand's five cards are the next five steps of a
// Fisher-Yates shuffle of the deck left by the last attempt, and the five steps come from one
// whole-number draw read as mixed-radix digits (every digit uniform and independent, so the
// cards are those of a full shuffle). The slots take one more draw.

// Step i of the partial shuffle, from the draw's digit i: digit i of a uniform value below the
// product of the radices 52 - First, 51 - First, ... Each digit is read on its own, dividing by a
// constant, so the five steps need not wait for each other's divisions.
template <int First, class Source>
[[gnu::always_inline]] inline void dealFive(std::array<CardId, 52>& deck, Source& source, std::array<CardId, 5>& hand) {
    constexpr std::uint32_t r0 = 52 - First, r1 = r0 - 1, r2 = r1 - 1, r3 = r2 - 1;
    const auto v = static_cast<std::uint32_t>(source.Range(0, static_cast<int>(r0 * r1 * r2 * r3 * (r3 - 1))));
    const std::array<std::uint32_t, 5> step{v % r0, v / r0 % r1, v / (r0 * r1) % r2, v / (r0 * r1 * r2) % r3, v / (r0 * r1 * r2 * r3)};
    for (std::size_t i = 0; i < 5; ++i) {
        std::swap(deck[First + i], deck[First + i + step[i]]);
        hand[i] = deck[First + i];
    }
}

constexpr bool inRange(const Slot& slot, int value) { return value >= slot.low && value < slot.high; }

// New slot values, each unlike its last. Once every last value lies in its range (after any
// attempt) the choices are 1, 2, 2, 2, 2 and 3: one draw below 48 gives all six.
template <class Source>
[[gnu::always_inline]] inline void drawSlots(std::array<int, 6>& drawn, std::array<int, 6>& previous, Source& source) {
    bool settled = true;
    for (std::size_t k = 0; k < Slots.size(); ++k) settled = settled && inRange(Slots[k], previous[k]);
    std::array<int, 6> digit{};
    if (settled) [[likely]] {
        const auto d = static_cast<std::uint32_t>(source.Range(0, 48));
        digit = {0, static_cast<int>(d & 1), static_cast<int>(d >> 1 & 1), static_cast<int>(d >> 2 & 1), static_cast<int>(d >> 3 & 1),
                 static_cast<int>(d >> 4)};
    } else {
        for (std::size_t k = 0; k < Slots.size(); ++k) {
            const int choices = Slots[k].high - Slots[k].low - (inRange(Slots[k], previous[k]) ? 1 : 0);
            digit[k] = source.Range(0, choices);
        }
    }
    for (std::size_t k = 0; k < Slots.size(); ++k) {
        const int value = Slots[k].low + digit[k];
        drawn[k] = value + (inRange(Slots[k], previous[k]) && value >= previous[k]); // skip the last value
        previous[k] = drawn[k];
    }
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
// A biased deal may make 201 attempts, so an attempt is two or three draws and one or two
// evaluations on card ids.
template <class Source>
ArrangeCards::Outcome ArrangeCards::dealFrom(int smDealerwin, Source& source, std::array<int, 6>& drawn,
                                             std::array<int, 6>& previous, std::span<Model::Cards, 10> out) {
    const float r = source.Range(0.0f, 5.0f);
    bool biased = static_cast<double>(r) + smDealerwin > 3.0;
    Outcome outcome;
    outcome.biased = biased;
    // The deck is held as card ids; each attempt carries on shuffling the deck the last one left.
    std::array<CardId, 52> deck;
    for (std::size_t p = 0; p < deck.size(); ++p) deck[p] = static_cast<CardId>(p);
    std::array<CardId, 5> player;
    std::array<CardId, 5> dealer;
    for (int attempt = 1;; ++attempt) {
        drawSlots(drawn, previous, source);
        dealFive<0>(deck, source, player);
        const bool checked = biased && attempt <= MaxCheckedDeals;
        // Most player hands fail the check: their attempt ends before the dealer's cards are drawn.
        const std::uint32_t playerStrength = checked ? HandStrength::Of(player) : 0;
        if (checked && !strongForThePlayer(playerStrength)) continue;
        dealFive<5>(deck, source, dealer);
        if (!checked || HandStrength::Of(dealer) > playerStrength) {
            outcome.attempts = attempt;
            break;
        }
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

} // namespace Custom
