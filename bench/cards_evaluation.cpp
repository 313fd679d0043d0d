// Hand evaluation speed on 10 M fresh random hands (5 M one-deck deals of ten cards, so the
// branch predictor never sees a hand twice), each kernel measured against a floor kernel
// that does no more than any table evaluator must: one hash of the five card ids and one
// look-up in a 128 KiB table per hand. Floor and kernel run alternately on the same chunk of
// hands, so `x_floor` (kernel time over floor time, per hand or per showdown over per hand)
// holds while the machine's load changes. Items per second are hands (or showdowns) per second.
#include "cards/ArrangeCards.h"
#include "cards/EveryHand.h"
#include "cards/HandStrength.h"
#include "cards/ReferenceRules.h"
#include "cards/Rules.h"
#include "cards/Scoring.h"
#include "cards/SeededRandom.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <numeric>
#include <vector>

using namespace Custom;

namespace {

using Ids = std::array<CardId, 5>;
constexpr std::size_t FreshHands = 10'000'000;
constexpr std::size_t Chunk = 4096; // hands per timed pass: 320 KiB as card values, within L2

// Hands 2k (the player's) and 2k + 1 (the dealer's) are dealt from one shuffled deck.
const std::vector<Ids>& freshHands() {
    static const std::vector<Ids> hands = [] {
        SeededRandom random(20240611);
        std::vector<Ids> out(FreshHands);
        std::array<CardId, 52> deck;
        std::iota(deck.begin(), deck.end(), CardId{0});
        for (std::size_t h = 0; h < FreshHands; h += 2) {
            for (int i = 0; i < 10; ++i) std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(i + random.Range(0, 52 - i))]);
            std::copy_n(deck.begin(), 5, out[h].begin());
            std::copy_n(deck.begin() + 5, 5, out[h + 1].begin());
        }
        return out;
    }();
    return hands;
}

// The floor: five ids into one word, one multiplicative hash, one load.
struct Floor {
    std::vector<std::uint32_t> table = std::vector<std::uint32_t>(32768); // 128 KiB
    Floor() {
        SeededRandom random(7);
        for (auto& v : table) v = static_cast<std::uint32_t>(random.Range(0, 1 << 30));
    }
    std::uint32_t run(const Ids* hands, std::size_t n) const {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const Ids& h = hands[i];
            const std::uint64_t key = h[0] | h[1] << 8 | h[2] << 16 | static_cast<std::uint64_t>(h[3]) << 24 | static_cast<std::uint64_t>(h[4]) << 32;
            sum += table[(key * 0x9E3779B97F4A7C15ull) >> 49];
        }
        return sum;
    }
};

const Floor& floorKernel() {
    static const Floor floor;
    return floor;
}

const CardList& deck() {
    static const CardList cards = ArrangeCards::initCards();
    return cards;
}

double secondsOf(auto&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `kernel` over every chunk of the fresh hands (or the first `limit`), alternating with
// the floor on the same chunk. `perHand` false: the kernel's items are showdowns, two hands each.
// With `asCards` the chunk is first copied out as card values (untimed) for the Hand kernels.
template <class Kernel>
void againstTheFloor(benchmark::State& state, Kernel kernel, bool asCards, bool perHand = true, std::size_t limit = FreshHands) {
    const auto& hands = freshHands();
    const Floor& floor = floorKernel();
    std::vector<Model::Cards> cards(asCards ? Chunk * 5 : 0);
    double kernelSeconds = 0, floorSeconds = 0;
    std::uint64_t sink = 0;
    for (auto _ : state) {
        double iteration = 0;
        for (std::size_t first = 0, chunk = 0; first < limit; first += Chunk, ++chunk) {
            const std::size_t n = std::min(Chunk, limit - first);
            const Ids* ids = hands.data() + first;
            if (asCards)
                for (std::size_t i = 0; i < n * 5; ++i) cards[i] = deck()[ids[i / 5][i % 5]];
            const auto timeKernel = [&] { iteration += secondsOf([&] { sink += kernel(ids, cards.data(), n); }); };
            const auto timeFloor = [&] { floorSeconds += secondsOf([&] { sink += floor.run(ids, n); }); };
            if (chunk % 2 == 0) timeFloor(), timeKernel();
            else timeKernel(), timeFloor();
        }
        kernelSeconds += iteration;
        state.SetIterationTime(iteration);
    }
    benchmark::DoNotOptimize(sink);
    const double hands_ = static_cast<double>(limit) * static_cast<double>(state.iterations());
    const double items = perHand ? hands_ : hands_ / 2;
    state.SetItemsProcessed(static_cast<std::int64_t>(items));
    state.counters["ns_per_item"] = kernelSeconds * 1e9 / items;
    state.counters["floor_ns_per_hand"] = floorSeconds * 1e9 / hands_;
    state.counters["x_floor"] = (kernelSeconds / items) / (floorSeconds / hands_);
}

Hand handAt(const Model::Cards* cards, std::size_t i) { return Hand(cards + 5 * i, 5); }
FiveIds idsAt(const Ids* ids, std::size_t i) { return FiveIds(ids[i]); }

void FloorAgainstItself(benchmark::State& state) {
    againstTheFloor(state, [](const Ids* ids, const Model::Cards*, std::size_t n) { return floorKernel().run(ids, n); }, false);
}

void HandStrengthOfIds(benchmark::State& state) {
    againstTheFloor(state, [](const Ids* ids, const Model::Cards*, std::size_t n) {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < n; ++i) sum += HandStrength::Of(idsAt(ids, i));
        return sum;
    }, false);
}

void CalculatePointsOfIds(benchmark::State& state) {
    againstTheFloor(state, [](const Ids* ids, const Model::Cards*, std::size_t n) {
        int sum = 0;
        for (std::size_t i = 0; i < n; ++i) sum += Scoring::CalculatePoints(idsAt(ids, i));
        return static_cast<std::uint32_t>(sum);
    }, false);
}

// A whole showdown as the settlement needs it: both hands, the comparison, the qualification.
void ShowdownOfIds(benchmark::State& state) {
    againstTheFloor(state, [](const Ids* ids, const Model::Cards*, std::size_t n) {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i + 1 < n; i += 2) {
            const auto [dealer, player] = HandStrength::OfBoth(idsAt(ids, i + 1), idsAt(ids, i));
            sum += static_cast<std::uint32_t>(HandStrength::Showdown(dealer, player)) + HandStrength::Qualifies(dealer);
        }
        return sum;
    }, false, false);
}

void HandStrengthOfCards(benchmark::State& state) {
    againstTheFloor(state, [](const Ids*, const Model::Cards* cards, std::size_t n) {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < n; ++i) sum += HandStrength::Of(handAt(cards, i));
        return sum;
    }, true);
}

void CalculatePointsOfCards(benchmark::State& state) {
    againstTheFloor(state, [](const Ids*, const Model::Cards* cards, std::size_t n) {
        int sum = 0;
        for (std::size_t i = 0; i < n; ++i) sum += Scoring::CalculatePoints(handAt(cards, i));
        return static_cast<std::uint32_t>(sum);
    }, true);
}

void ShowdownOfCards(benchmark::State& state) {
    againstTheFloor(state, [](const Ids*, const Model::Cards* cards, std::size_t n) {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i + 1 < n; i += 2) {
            const Hand player = handAt(cards, i), dealer = handAt(cards, i + 1);
            sum += static_cast<std::uint32_t>(Rules::CalculateScoreBankervsPlayer(dealer, player)) + Rules::DealerQualify(dealer);
        }
        return sum;
    }, true, false);
}

// The step-by-step rules, on the first million hands: what the fast path is proven against.
void ReferenceCalculatePoints(benchmark::State& state) {
    againstTheFloor(state, [](const Ids*, const Model::Cards* cards, std::size_t n) {
        int sum = 0;
        for (std::size_t i = 0; i < n; ++i) sum += ReferenceRules::CalculatePoints(handAt(cards, i));
        return static_cast<std::uint32_t>(sum);
    }, true, true, 1'000'000);
}

void ReferenceShowdown(benchmark::State& state) {
    againstTheFloor(state, [](const Ids*, const Model::Cards* cards, std::size_t n) {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i + 1 < n; i += 2)
            sum += static_cast<std::uint32_t>(ReferenceRules::CalculateScoreBankervsPlayer(handAt(cards, i + 1), handAt(cards, i)));
        return sum;
    }, true, false, 1'000'000);
}

#define FRESH(kernel) BENCHMARK(kernel)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0)
FRESH(FloorAgainstItself);
FRESH(HandStrengthOfIds);
FRESH(CalculatePointsOfIds);
FRESH(ShowdownOfIds);
FRESH(HandStrengthOfCards);
FRESH(CalculatePointsOfCards);
FRESH(ShowdownOfCards);
FRESH(ReferenceCalculatePoints);
FRESH(ReferenceShowdown);

// Every five-card hand in deck order: a pattern the branch predictor learns, kept to compare
// with the fresh figures and with older ones.
void CalculatePointsAllHands(benchmark::State& state) {
    for (auto _ : state) {
        int sum = 0;
        ForEveryHand([&](Hand hand) { sum += Scoring::CalculatePoints(hand); });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * AllFiveCardHands);
}
BENCHMARK(CalculatePointsAllHands)->Unit(benchmark::kMillisecond);

} // namespace
