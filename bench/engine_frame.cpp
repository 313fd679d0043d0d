// Frame overhead: one Engine::Tick with 1000 live routines and 2000 elements (each with a text,
// every tenth with a component that updates). The goal is a median below 1 ms.
#include "platform/engine/Component.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Text.h"

#include "platform/StandIns.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A benchmark runs the game as a test does: on the device services' stand-ins.
const bool standInsInstalled = (platform::StandIns::InstallAll(), true);

class Ticker : public engine::Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
};

// The routine keeps the reference across its suspensions, so the counter must stay alive for as
// long as ticks can resume it.
engine::Routine everyFrame(int& counter) {
    for (;;) {
        ++counter;
        co_await engine::NextFrame{};
    }
}

// Each wait asks for an hour of engine time, so in a short run a tick has only waiting to check
// and nothing to resume.
engine::Routine sleeping() {
    for (;;) co_await engine::WaitForSeconds{3600};
}

// 2000 elements in 20 panels of 100, and 1000 routines spread over the tickers.
void populate(engine::Engine& engine, bool resumeEveryFrame, int& counter) {
    std::vector<Ticker*> tickers;
    for (int p = 0; p < 20; ++p) {
        // The panel counts as one of its hundred elements: 1 + 99 items, times 20 panels, makes
        // the 2000.
        auto panel = engine.CreateElement("Panel" + std::to_string(p));
        for (int i = 0; i < 99; ++i) {
            auto e = engine::Element::Create("Item" + std::to_string(i), panel.get());
            e->AddComponent<engine::Text>("$1.5K");
            // Items 0, 10 and so on up to 90 get a ticker, ten to a panel and 200 in all.
            if (i % 10 == 0) tickers.push_back(&e->AddComponent<Ticker>());
        }
    }
    for (int r = 0; r < 1000; ++r) {
        // With 200 tickers the remainder gives each of them five of the 1000 routines.
        auto& owner = *tickers[static_cast<std::size_t>(r) % tickers.size()];
        owner.StartCoroutine(resumeEveryFrame ? everyFrame(counter) : sleeping());
    }
}

void BM_TickRoutinesResumingEveryFrame(benchmark::State& state) {
    engine::Engine engine;
    int counter = 0;
    populate(engine, true, counter);
    // One tick runs before the timed loop, so work done only on the first tick stays out of the
    // figures.
    engine.Tick();
    for (auto _ : state) engine.Tick();
    benchmark::DoNotOptimize(counter);
    state.counters["routines"] = static_cast<double>(engine.liveRoutineCount());
    state.counters["components"] = static_cast<double>(engine.componentCount());
}
BENCHMARK(BM_TickRoutinesResumingEveryFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_TickRoutinesWaiting(benchmark::State& state) {
    engine::Engine engine;
    int counter = 0;
    populate(engine, false, counter);
    // As above, the first tick after the routines start is left untimed.
    engine.Tick();
    for (auto _ : state) engine.Tick();
    state.counters["routines"] = static_cast<double>(engine.liveRoutineCount());
}
BENCHMARK(BM_TickRoutinesWaiting)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
