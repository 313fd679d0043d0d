// brindle-sim: operator tools for the card rules.
//   brindle-sim eval PLAYER [--dealer DEALER] [--json]   one hand, or a showdown
//   brindle-sim eval --stdin                             "PLAYER" or "PLAYER | DEALER" per line, JSON per line
//   brindle-sim enumerate [--json]                       every five-card hand: categories and side-bet returns
//   brindle-sim simulate [--rounds N --seed S --threads T --strategy NAME --fair --ante A --queens Q --json]
//   brindle-sim exact [--side-bets] [--rounds N --seed S --threads T --json]
#include "tools/sim/EnumerateCommand.h"
#include "tools/sim/EvalCommand.h"
#include "tools/sim/Progress.h"
#include "tools/sim/SimulateCommand.h"

#include "cards/SeededRandom.h"

#include <CLI/CLI.hpp>

#include <sched.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Puts the words of a command line back into one text with single spaces between them, so cards
// typed as separate arguments and cards quoted as one argument read alike: {"As", "Kd"} and {"As
// Kd"} both give "As Kd". No words give an empty text.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// The CPUs this process may run on (taskset, a container's cpuset), not every core the machine has.
int allCores() {
    // The set must be cleared before the call fills it. Process id 0 asks about the calling
    // thread.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
    // Used when the affinity call fails. The standard lets hardware_concurrency() return 0 for
    // "unknown", hence the floor of one thread.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// 64 signed bits hold about 9.2e18, so a stake of 1e12 leaves room for a multiple of some nine
// million. Its square, 1e24, does not fit, so products of two amounts need the wide type.
constexpr std::int64_t MaxStake = 1'000'000'000'000; // keeps every round's return well inside 64 bits

} // namespace

// Declares the options, parses once, then runs the chosen subcommand and returns its exit code.
// The options are bound to these locals by reference, so the locals hold their defaults until
// parse() and the given values after it.
int main(int argc, char** argv) {
    CLI::App app{"Brindle Poker operator tools: the card rules by hand, the round simulator and the exact returns"};
    // Exactly one subcommand must be named. The dispatch below relies on this: once the other
    // three are ruled out, only eval is left.
    app.require_subcommand(1);

    auto* eval = app.add_subcommand("eval", "Judge a player's hand, and with --dealer the showdown");
    std::vector<std::string> player, dealer;
    bool evalJson = false, lines = false;
    eval->add_option("PLAYER", player, "five cards, e.g. \"As Kd 4c 3s 2h\" (ranks 2-9 T J Q K A, suits s h d c)");
    // One to five words, because a hand may come quoted as one word or as five. The number of
    // words therefore does not tell the number of cards.
    eval->add_option("--dealer", dealer, "the dealer's five cards")->expected(1, 5);
    eval->add_flag("--json", evalJson, "one JSON object");
    eval->add_flag("--stdin", lines, "read one hand per line (PLAYER or PLAYER | DEALER), write one JSON object per line");

    auto* enumerate = app.add_subcommand("enumerate", "Count every five-card hand by category and give the side bets' exact return");
    bool enumerateJson = false;
    enumerate->add_flag("--json", enumerateJson, "one JSON object");

    sim::SimulationOptions simulation;
    simulation.threads = allCores();
    // Optional, so that an explicit seed of 0 stays distinct from no seed at all.
    std::optional<std::uint64_t> simulationSeed;
    std::string strategyName = "always-1x";
    bool simulateJson = false;
    auto* simulate = app.add_subcommand("simulate", "Play many rounds with the table's rules, dealing policy and settlement");
    simulate->add_option("--rounds", simulation.rounds, "rounds to play (default 1000000)")->check(CLI::Range(std::int64_t{1}, std::int64_t{1} << 50));
    simulate->add_option("--seed", simulationSeed, "seed of the generators (default: drawn from the system and reported)");
    // The range is checked only for a value given on the command line, not for the default set
    // above.
    simulate->add_option("--threads", simulation.threads, "threads, each one table session (default: the CPUs it may run on)")->check(CLI::Range(1, 1024));
    simulate->add_option("--strategy", strategyName, "always-1x (default), always-3x-when-allowed, fold-below-KQ or best")
        ->check(CLI::IsMember({"always-1x", "always-3x-when-allowed", "fold-below-KQ", "best"}));
    simulate->add_flag("--fair", simulation.fair, "plain random deals instead of the dealing policy");
    simulate->add_option("--ante", simulation.ante, "the Ante, and with it the Super Bonus (default 10)")->check(CLI::Range(std::int64_t{1}, MaxStake));
    simulate->add_option("--queens", simulation.queens, "the Queens Up, 0 for none (default 10)")->check(CLI::Range(std::int64_t{0}, MaxStake));
    simulate->add_flag("--json", simulateJson, "one JSON object, figures only");

    sim::ExactOptions exact;
    exact.threads = allCores();
    std::optional<std::uint64_t> exactSeed;
    bool exactJson = false;
    auto* exactCommand = app.add_subcommand("exact", "The exact returns of a fair deal, beside a simulated run");
    exactCommand->add_flag("--side-bets", exact.sideBetsOnly, "only the Queens Up and Super Bonus (at once)");
    exactCommand->add_option("--rounds", exact.rounds, "rounds of the simulated runs shown beside, 0 for none (default 1000000)")
        ->check(CLI::Range(std::int64_t{0}, std::int64_t{1} << 50));
    exactCommand->add_option("--seed", exactSeed, "seed of the simulated runs (default: drawn from the system)");
    exactCommand->add_option("--threads", exact.threads, "threads (default: the CPUs it may run on)")->check(CLI::Range(1, 1024));
    exactCommand->add_flag("--json", exactJson, "one JSON object with the exact figures");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports a help request as a ParseError with exit code 0; app.exit() prints the
        // text and returns that code.
        if (e.get_exit_code() == 0) return app.exit(e); // --help
        // A bad command line is refused in one line, like bad cards.
        std::fprintf(stderr, "brindle-sim: %s\n", e.what());
        return sim::EvalCommand::BadInput;
    }

    try {
        if (*enumerate) return sim::EnumerateCommand::run(enumerateJson, stdout);
        if (*simulate) {
            simulation.seed = simulationSeed ? *simulationSeed : Custom::SeededRandom::seedFromDevice();
            // Dereferenced without a test: the IsMember list above limits what can be typed, so
            // each name in that list, and the default, must be known to StrategyNamed.
            simulation.strategy = *sim::StrategyNamed(strategyName);
            simulation.progress = sim::Progress::OnTerminal();
            return sim::SimulateCommand::Run(simulation, simulateJson, stdout);
        }
        if (*exactCommand) {
            exact.seed = exactSeed ? *exactSeed : Custom::SeededRandom::seedFromDevice();
            exact.progress = sim::Progress::OnTerminal();
            return sim::ExactCommand::Run(exact, exactJson, stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brindle-sim: %s\n", e.what());
        return 1;
    }
    if (lines) {
        // Cards beside --stdin are refused rather than silently ignored.
        if (!player.empty() || !dealer.empty()) {
            std::fprintf(stderr, "brindle-sim: --stdin reads the hands from standard input; give no cards\n");
            return sim::EvalCommand::BadInput;
        }
        return sim::EvalCommand::runLines(stdin, stdout, stderr);
    }
    // Stays empty without --dealer, which tells a single hand from a showdown.
    std::optional<std::string> dealerText;
    if (!dealer.empty()) dealerText = joined(dealer);
    return sim::EvalCommand::run(joined(player), dealerText, evalJson, stdout, stderr);
}
