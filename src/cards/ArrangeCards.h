#pragma once
// The deck and the dealing policy: a fresh 52-card deck, the slot draws, and the deal that,
// with a chance growing with the player's winning streak, re-deals until the player holds a
// strong hand that the dealer's hand beats. The slot state is class-wide, so deals are made
// from one thread at a time.
#include "cards/Cards.h"
#include "cards/RandomSource.h"
#include "cards/SeededRandom.h"
#include "state/ClassWide.h"

#include <array>
#include <span>
#include <string_view>

namespace Custom {

class ArrangeCards {
public:
    // Rank texts of picture names, entry i for rank i + 2; the Ace's is "1".
    static constexpr std::array<std::string_view, 13> imageaArray{"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "1"};
    static constexpr std::array<std::string_view, 4> suitLetters{"s", "h", "d", "c"}; // picture letter of suit 0..3

    static inline state::ClassWide<std::array<int, 6>> no{};          // deck positions the last attempt drew, one per slot
    static inline state::ClassWide<std::array<int, 6>> checkIfSame{}; // the value each slot had when last drawn; the next draw differs

    static constexpr int MaxCheckedDeals = 200; // deals tested when the bias applies; the next is used untested

    // A new deck: position p holds suit p / 13, rank p % 13 + 2, picture suit letter + rank text.
    static CardList initCards();
    // Uniform in [a, b), drawn again while it equals checkIfSame[count] (a range holding no
    // other value gives a). Does not write checkIfSame.
    static int GenerateRandom(int a, int b, int count, RandomSource& source);
    static int GenerateRandom(int a, int b, int count);
    // One round's ten cards: 0..4 the player's, 5..9 the dealer's. `smDealerwin` is the
    // player's current winning streak; the draws come from `source`, the overload without
    // one uses CSharpExtensions::random().
    static CardList getBiasedValue(int smDealerwin, RandomSource& source);
    static CardList getBiasedValue(int smDealerwin);

    static int attemptsOfLastDeal(); // deals made by the last getBiasedValue, 1..201

    // The slot values of one dealer of its own, for callers that deal on several threads at
    // once (the simulator); the table deals with the class-wide `no` and `checkIfSame`.
    struct DealState {
        std::array<int, 6> no{};
        std::array<int, 6> checkIfSame{};
        int attempts = 0;    // deals made by the last call, 1..201
        bool biased = false; // the bias flag was set by the call's first draw
    };
    // The same deal as getBiasedValue, draw for draw, with this state: the player's five cards
    // then the dealer's five into `out`, without allocating.
    static void DealInto(int smDealerwin, SeededRandom& source, DealState& state, std::span<Model::Cards, 10> out);

private:
    struct Outcome {
        int attempts = 0;
        bool biased = false;
    };
    template <class Source>
    static Outcome dealFrom(int smDealerwin, Source& source, std::array<int, 6>& drawn, std::array<int, 6>& previous,
                            std::span<Model::Cards, 10> out);
    static Outcome dealFromSeeded(int smDealerwin, SeededRandom& seeded, std::array<int, 6>& drawn, std::array<int, 6>& previous,
                                  std::span<Model::Cards, 10> out);

    static inline state::ClassWide<int> lastAttempts_ = 0;
};

} // namespace Custom
