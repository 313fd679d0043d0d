// The dealing policy's cost per Deal: getBiasedValue with the bias on (up to 200 re-deals)
// and off (one deal), with the median and 99th percentile time of single calls. The game's
// SeededRandom with a winning streak of 3 has the bias on unless the float draw is exactly 0;
// a scripted source forces the flag either way but draws through the virtual interface.
#include "cards/ArrangeCards.h"
#include "cards/SeededRandom.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

template <class Source>
void dealWith(benchmark::State& state, Source& source, int streak) {
    ArrangeCards::reset();
    std::vector<double> micros;
    micros.reserve(1 << 20);
    double attempts = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const CardList deal = ArrangeCards::getBiasedValue(streak, source);
        const auto stop = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(deal.data());
        micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        attempts += ArrangeCards::attemptsOfLastDeal();
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["deals_per_call"] = attempts / static_cast<double>(micros.size());
}

void getBiasedValueBiasOn(benchmark::State& state) {
    SeededRandom source(99);
    dealWith(state, source, 3);
}
BENCHMARK(getBiasedValueBiasOn)->Unit(benchmark::kMicrosecond)->Iterations(100000);

void getBiasedValueBiasOnScriptedSource(benchmark::State& state) {
    ForcedBias source(5.0f);
    dealWith(state, source, 0);
}
BENCHMARK(getBiasedValueBiasOnScriptedSource)->Unit(benchmark::kMicrosecond)->Iterations(100000);

void getBiasedValueBiasOff(benchmark::State& state) {
    ForcedBias source(0.0f);
    dealWith(state, source, 0);
}
BENCHMARK(getBiasedValueBiasOff)->Unit(benchmark::kMicrosecond)->Iterations(100000);

} // namespace
