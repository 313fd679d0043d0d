// Rounds per second of the round simulator, per strategy and deal, on one thread and on all
// cores (the argument is the thread count), for the speed-up. The best-play table is loaded
// or worked out once before timing.
#include "tools/sim/BestPlay.h"
#include "tools/sim/Simulator.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

using namespace sim;

const std::shared_ptr<const BestPlay>& bestTable() {
    static const auto table = BestPlay::Load(static_cast<int>(std::thread::hardware_concurrency()), false);
    return table;
}

void rounds(benchmark::State& state, Strategy strategy, bool fair, std::int64_t perThread) {
    SimulationOptions o;
    o.threads = static_cast<int>(state.range(0));
    o.rounds = perThread * o.threads;
    o.strategy = strategy;
    o.fair = fair;
    if (strategy == Strategy::Best) o.best = bestTable();
    std::uint64_t seed = 1;
    for (auto _ : state) {
        o.seed = seed++; // fresh deals every iteration
        benchmark::DoNotOptimize(Simulate(o));
    }
    state.counters["rounds_per_s"] = benchmark::Counter(static_cast<double>(o.rounds) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["per_core"] = benchmark::Counter(static_cast<double>(o.rounds) * static_cast<double>(state.iterations()) / static_cast<double>(o.threads),
                                                    benchmark::Counter::kIsRate);
}

void threadCounts(benchmark::internal::Benchmark* b) {
    const int all = static_cast<int>(std::thread::hardware_concurrency());
    for (const int n : {1, 2, 4})
        if (n <= all) b->Arg(n);
    if (all > 4) b->Arg(all);
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

void FairAlways1x(benchmark::State& s) { rounds(s, Strategy::Always1x, true, 1'000'000); }
void FairBest(benchmark::State& s) { rounds(s, Strategy::Best, true, 1'000'000); }
void PolicyAlways1x(benchmark::State& s) { rounds(s, Strategy::Always1x, false, 50'000); }
void PolicyBest(benchmark::State& s) { rounds(s, Strategy::Best, false, 50'000); }

BENCHMARK(FairAlways1x)->Apply(threadCounts);
BENCHMARK(FairBest)->Apply(threadCounts);
BENCHMARK(PolicyAlways1x)->Apply(threadCounts);
BENCHMARK(PolicyBest)->Apply(threadCounts);

} // namespace
