#pragma once
// `brindle-sim simulate` and `brindle-sim exact`: their reports for people and for machines.
// The JSON holds figures only (no timings), so the same seed and threads give the same bytes.
#include "ExactReturns.h"
#include "Simulator.h"

#include <cstdio>
#include <optional>
#include <string>

namespace sim {

class SimulateCommand {
public:
    static std::string Text(const SimulationOptions& options, const SimulationResult& result);
    static std::string Json(const SimulationOptions& options, const SimulationResult& result);
    // Loads the best-play table when the strategy needs it, runs, prints; the exit status.
    static int Run(SimulationOptions options, bool json, std::FILE* out);
};

struct ExactOptions {
    bool sideBetsOnly = false;
    int threads = 1;
    bool progress = false;
    std::int64_t rounds = 1'000'000; // of each simulated run shown beside the exact figures; 0: none
    std::uint64_t seed = 1;
};

class ExactCommand {
public:
    static std::string Json(const ExactSideBets& sides, const std::optional<ExactStrategies>& strategies);
    static int Run(const ExactOptions& options, bool json, std::FILE* out);
};

} // namespace sim
