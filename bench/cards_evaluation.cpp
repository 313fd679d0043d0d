// Hand evaluation speed: CalculatePoints over every five-card hand, and full showdowns on
// random pairs of hands from one deck. Items per second are hands (or showdowns) per second.
#include "cards/ArrangeCards.h"
#include "cards/CSharpExtensions.h"
#include "cards/EveryHand.h"
#include "cards/HandStrength.h"
#include "cards/ReferenceRules.h"
#include "cards/Rules.h"
#include "cards/Scoring.h"
#include "cards/SeededRandom.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

using namespace Custom;

namespace {

constexpr std::int64_t AllHands = AllFiveCardHands;

void CalculatePointsAllHands(benchmark::State& state) {
    for (auto _ : state) {
        int sum = 0;
        ForEveryHand([&](Hand hand) { sum += Scoring::CalculatePoints(hand); });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * AllHands);
}
BENCHMARK(CalculatePointsAllHands)->Unit(benchmark::kMillisecond);

void HandStrengthAllHands(benchmark::State& state) {
    for (auto _ : state) {
        std::uint32_t sum = 0;
        ForEveryHand([&](Hand hand) { sum += HandStrength::Of(hand); });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * AllHands);
}
BENCHMARK(HandStrengthAllHands)->Unit(benchmark::kMillisecond);

void ReferenceCalculatePointsAllHands(benchmark::State& state) {
    for (auto _ : state) {
        int sum = 0;
        ForEveryHand([&](Hand hand) { sum += ReferenceRules::CalculatePoints(hand); });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * AllHands);
}
BENCHMARK(ReferenceCalculatePointsAllHands)->Unit(benchmark::kMillisecond);

// 4096 deals of ten cards from one shuffled deck each (160 KiB, so the showdown, not the
// memory, is measured); hands 0..4 the player's, 5..9 the dealer's.
const std::vector<Model::Cards>& randomDeals() {
    static const std::vector<Model::Cards> deals = [] {
        SeededRandom random(1234);
        CardList deck = ArrangeCards::initCards();
        std::vector<Model::Cards> cards;
        for (int deal = 0; deal < 4096; ++deal) {
            CSharpExtensions::Shuffle2(deck, random);
            cards.insert(cards.end(), deck.begin(), deck.begin() + 10);
        }
        return cards;
    }();
    return deals;
}

template <class Showdown>
void runShowdowns(benchmark::State& state, Showdown showdown) {
    const auto& deals = randomDeals();
    const std::size_t count = deals.size() / 10;
    std::size_t i = 0;
    int sum = 0;
    for (auto _ : state) {
        const Model::Cards* deal = deals.data() + 10 * i;
        sum += showdown(Hand(deal + 5, 5), Hand(deal, 5));
        i = i + 1 == count ? 0 : i + 1;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}

void ShowdownRandomPairs(benchmark::State& state) { runShowdowns(state, Rules::CalculateScoreBankervsPlayer); }
BENCHMARK(ShowdownRandomPairs);

void ReferenceShowdownRandomPairs(benchmark::State& state) { runShowdowns(state, ReferenceRules::CalculateScoreBankervsPlayer); }
BENCHMARK(ReferenceShowdownRandomPairs);

// The enumeration alone, so the figures above can be read net of it.
void EnumerationOnlyAllHands(benchmark::State& state) {
    for (auto _ : state) {
        int sum = 0;
        ForEveryHand([&](Hand hand) {
            sum += hand[4].suit;
            benchmark::ClobberMemory();
        });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * AllHands);
}
BENCHMARK(EnumerationOnlyAllHands)->Unit(benchmark::kMillisecond);

} // namespace
