// The dealing policy's cost per Deal: getBiasedValue with the bias on (up to 200 re-deals)
// and off (one deal), each call timed on its own for the mean, median and 99th percentile.
// The game's SeededRandom with a winning streak of 3 has the bias on unless the float draw is
// exactly 0; every call starts from a fresh seed, as a new session would, so no call replays
// another. A scripted source forces the flag either way but draws through the virtual
// interface. `x_draws` sets each call beside the bare draws of as many attempts (the slots'
// draw and the player's cards' draw each, with nothing done with them), timed right after it;
// the last row is those draws alone, per attempt.
#include "cards/ArrangeCards.h"
#include "cards/SeededRandom.h"
#include "state/ClassWideValue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

using namespace Custom;

namespace {

// Whole-number draws from a seeded generator; every float draw answers `bias`, so the bias
// flag is on (5.0) or off (0.0) whatever the streak.
class ForcedBias final : public RandomSource {
public:
    explicit ForcedBias(float bias) : bias_(bias) {}
    int Range(int minInclusive, int maxExclusive) override { return ints_.Range(minInclusive, maxExclusive); }
    float Range(float, float) override { return bias_; }

private:
    SeededRandom ints_{99};
    float bias_;
};

// What one attempt cannot do without: the slots' draw and the draw of the player's five cards.
int drawsOfAnAttempt(SeededRandom& source) { return source.Range(0, 48) + source.Range(0, 52 * 51 * 50 * 49 * 48); }

template <class NextSource>
void dealWith(benchmark::State& state, NextSource nextSource, int streak) {
    state::ClassWideValue::ResetAll();
    std::vector<double> micros;
    micros.reserve(1 << 20);
    double attempts = 0, drawSeconds = 0;
    SeededRandom bare(1);
    int drawn = 0;
    for (auto _ : state) {
        auto& source = nextSource();
        const auto start = std::chrono::steady_clock::now();
        const CardList deal = ArrangeCards::getBiasedValue(streak, source);
        const auto stop = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(deal.data());
        micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        const int made = ArrangeCards::attemptsOfLastDeal();
        attempts += made;
        // The same number of attempts' bare draws, timed right after: the floor under this call.
        const auto drawStart = std::chrono::steady_clock::now();
        for (int a = 0; a < made; ++a) drawn += drawsOfAnAttempt(bare);
        drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - drawStart).count();
    }
    benchmark::DoNotOptimize(drawn);
    const double total = std::accumulate(micros.begin(), micros.end(), 0.0);
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["mean_us"] = total / static_cast<double>(micros.size());
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["deals_per_call"] = attempts / static_cast<double>(micros.size());
    state.counters["ns_per_deal"] = total * 1000.0 / attempts;
    state.counters["x_draws"] = total * 1e-6 / drawSeconds;
}

void getBiasedValueBiasOnFreshSeeds(benchmark::State& state) {
    std::uint64_t seed = 1;
    SeededRandom source;
    dealWith(state, [&]() -> SeededRandom& { source.seed(seed++); return source; }, 3);
}
BENCHMARK(getBiasedValueBiasOnFreshSeeds)->Unit(benchmark::kMicrosecond)->Iterations(100000);

void getBiasedValueBiasOnScriptedSource(benchmark::State& state) {
    ForcedBias source(5.0f);
    dealWith(state, [&]() -> RandomSource& { return source; }, 0);
}
BENCHMARK(getBiasedValueBiasOnScriptedSource)->Unit(benchmark::kMicrosecond)->Iterations(100000);

void getBiasedValueBiasOff(benchmark::State& state) {
    ForcedBias source(0.0f);
    dealWith(state, [&]() -> RandomSource& { return source; }, 0);
}
BENCHMARK(getBiasedValueBiasOff)->Unit(benchmark::kMicrosecond)->Iterations(100000);

void drawsOfOneAttempt(benchmark::State& state) {
    SeededRandom source(5);
    int sum = 0;
    for (auto _ : state) sum += drawsOfAnAttempt(source);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(drawsOfOneAttempt);

} // namespace
