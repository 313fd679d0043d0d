// Flushing the stored settings: 100 changed keys written to a real SQLite file in one
// transaction (WAL, synchronous=FULL), the way a save after a round writes the player record.
#include "platform/engine/Log.h"
#include "platform/SqliteStoredSettings.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void SettingsFlushOf100ChangedKeys(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("brindle-bench-flush-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    auto store = platform::SqliteStoredSettings::Open(dir);
    if (!store) {
        state.SkipWithError("cannot open the settings file");
        return;
    }
    std::string keys[100];
    for (int k = 0; k < 100; ++k) keys[k] = "_key" + std::to_string(k);

    long generation = 0;
    for (auto _ : state) {
        ++generation;
        for (int k = 0; k < 100; ++k) {
            if (k % 4 == 0) store->SetInt(keys[k], static_cast<int>(generation + k));
            else store->SetString(keys[k], std::to_string(generation * 1000 + k));
        }
        store->Save();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    store.reset();
    fs::remove_all(dir);
}

BENCHMARK(SettingsFlushOf100ChangedKeys)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
