/*
 * Runs simulations and exact calculations and renders their results as aligned text or as a single
 * line of JSON. The small helpers at the top turn tallies, shares and optional figures into either
 * form, so a missing figure becomes null in JSON and a dash in text. Each Run gathers the numbers,
 * builds the whole output as one string and writes it in one go. The strategy table is loaded only
 * when it is needed, and the exact command shares one copy between the calculation and the
 * simulations beside it.
 */
#include "SimulateCommand.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace sim {
namespace {

using Json = nlohmann::ordered_json;

// In the order of the outcome counts in the result, which are read by the same index; reordering
// these would mislabel them.
constexpr std::array<std::string_view, 5> OutcomeNames{"dealer_not_qualified_paid", "dealer_not_qualified_lost", "player_wins", "tie",
                                                       "dealer_wins"};
constexpr std::array<std::string_view, 4> StreakNames{"0", "1", "2", "3+"};

// Totals within 64 bits are written as exact integers. Beyond that the value becomes a double and
// may lose its last digits.
Json number(Wide value) {
    if (value >= std::numeric_limits<std::int64_t>::min() && value <= std::numeric_limits<std::int64_t>::max())
        return static_cast<std::int64_t>(value);
    return static_cast<double>(value);
}

Json optional(const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); }

Json interval(const std::optional<Interval>& value) { return value ? Json::array({value->low, value->high}) : Json(nullptr); }

Json betJson(const BetTally& bet) {
    return {{"rounds", bet.rounds}, {"staked", number(bet.staked)}, {"returned", number(bet.returned)},
            {"rtp", optional(bet.rtp())}, {"ci95", interval(bet.ci95())}};
}

Json shareJson(const Share& share) {
    return {{"rounds", share.rounds}, {"applied", share.hits}, {"share", optional(share.value())}, {"ci95", interval(share.ci95())}};
}

// Builds the digits from the right by repeated division: 305 gives 5, then 05, then 305. Zero is
// handled first, since the loop would produce no digits for it.
std::string amount(Wide value) {
    if (value == 0) return "0";
    std::string digits;
    for (Wide v = value < 0 ? -value : value; v > 0; v /= 10) digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    return (value < 0 ? "-" : "") + digits;
}

std::string format(const char* pattern, double a) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

std::string ratio(const std::optional<double>& value) { return value ? format("%.6f", *value) : "-"; }
std::string range(const std::optional<Interval>& value) {
    return value ? "[" + format("%.6f", value->low) + ", " + format("%.6f", value->high) + "]" : "-";
}
// The value is a fraction, so 0.1234 prints as 12.340%.
std::string percent(const std::optional<double>& value) { return value ? format("%.3f%%", *value * 100) : "-"; }
std::string percentRange(const std::optional<Interval>& value) {
    return value ? "[" + format("%.3f%%", value->low * 100) + ", " + format("%.3f%%", value->high * 100) + "]" : "-";
}

// The widths here must agree with the heading that Text writes above these rows. The two sums
// arrive as text from amount because they may exceed what a long long holds.
std::string betLine(const char* name, const BetTally& bet) {
    char line[256];
    std::snprintf(line, sizeof line, "%-12s %11lld %15s %15s  %-9s %s\n", name, static_cast<long long>(bet.rounds), amount(bet.staked).c_str(),
                  amount(bet.returned).c_str(), ratio(bet.rtp()).c_str(), range(bet.ci95()).c_str());
    return line;
}

std::string policyName(const SimulationOptions& options) { return options.fair ? "fair" : "dealing-policy"; }

} // namespace

std::string SimulateCommand::Text(const SimulationOptions& options, const SimulationResult& result) {
    std::string out = "simulate: " + std::to_string(result.rounds) + " rounds, seed " + std::to_string(options.seed) + ", " +
                      std::to_string(options.threads) + (options.threads == 1 ? " thread" : " threads") + ", strategy " +
                      std::string(NameOf(options.strategy)) + ", " + (options.fair ? "fair deal" : "dealing policy") + ", ante " +
                      std::to_string(options.ante) + ", queens up " + std::to_string(options.queens) + "\n\n";
    out += "bet               rounds          staked        returned  return    95% interval\n";
    out += betLine("Ante+Play", result.antePlay);
    out += betLine("Super Bonus", result.superBonus);
    out += betLine("Queens Up", result.queensUp);
    out += "\nplayer's hand       rounds     share\n";
    // Counts are indexed by HandKind, and each is wrapped in a Share over all rounds to reuse its
    // handling of a missing value.
    for (std::size_t k = 0; k < HandKinds; ++k) {
        char line[128];
        std::snprintf(line, sizeof line, "%-16s %11lld  %9s\n", std::string(NameOf(static_cast<HandKind>(k))).c_str(),
                      static_cast<long long>(result.hands[k]),
                      percent(Share{result.hands[k], result.rounds}.value()).c_str());
        out += line;
    }
    out += "\nAnte+Play outcome            rounds\n";
    for (std::size_t o = 0; o < OutcomeNames.size(); ++o) {
        char line[128];
        // Copied into a std::string because %s needs a terminating zero, which a string_view does
        // not promise.
        std::snprintf(line, sizeof line, "%-26s %11lld\n", std::string(OutcomeNames[o]).c_str(), static_cast<long long>(result.outcomes[o]));
        out += line;
    }
    char line[160];
    // The fold count is printed twice: as a further row under the outcomes, whose five names
    // include none for a fold, and again among the decisions.
    std::snprintf(line, sizeof line, "%-26s %11lld\n\ndecisions: fold %lld, 1x %lld, 3x %lld\n", "folded", static_cast<long long>(result.decisions[0]),
                  static_cast<long long>(result.decisions[0]), static_cast<long long>(result.decisions[1]),
                  static_cast<long long>(result.decisions[2]));
    out += line;
    // The policy figures mean nothing for a fair deal, so the section is left out; the JSON form
    // writes null instead.
    if (!options.fair) {
        out += "\ndealing policy applied     rounds     share     95% interval\n";
        const auto row = [&](const std::string& name, const Share& s) {
            char text[160];
            std::snprintf(text, sizeof text, "%-18s %14lld  %9s  %s\n", name.c_str(), static_cast<long long>(s.rounds), percent(s.value()).c_str(),
                          percentRange(s.ci95()).c_str());
            out += text;
        };
        row("all rounds", result.policy);
        for (std::size_t s = 0; s < StreakNames.size(); ++s) row("at streak " + std::string(StreakNames[s]), result.policyByStreak[s]);
    }
    return out;
}

std::string SimulateCommand::Json(const SimulationOptions& options, const SimulationResult& result) {
    // Spelled sim::Json because inside this class the plain name Json means the member function.
    sim::Json hands = sim::Json::object();
    for (std::size_t k = 0; k < HandKinds; ++k)
        hands[std::string(NameOf(static_cast<HandKind>(k)))] = {{"rounds", result.hands[k]},
                                                                 {"share", optional(Share{result.hands[k], result.rounds}.value())}};
    sim::Json outcomes = sim::Json::object();
    for (std::size_t o = 0; o < OutcomeNames.size(); ++o) outcomes[std::string(OutcomeNames[o])] = result.outcomes[o];
    outcomes["folded"] = result.decisions[0];
    // The key is written either way, so a reader can rely on finding it and test for null.
    sim::Json policy = nullptr;
    if (!options.fair) {
        sim::Json byStreak = sim::Json::object();
        for (std::size_t s = 0; s < StreakNames.size(); ++s) byStreak[std::string(StreakNames[s])] = shareJson(result.policyByStreak[s]);
        policy = {{"all", optional(result.policy.value())}, {"ci95", interval(result.policy.ci95())}, {"by_streak", byStreak}};
    }
    // The ordered JSON type keeps the keys in the order given here.
    const sim::Json doc{{"rounds", result.rounds},
                        {"seed", options.seed},
                        {"threads", options.threads},
                        {"strategy", NameOf(options.strategy)},
                        {"policy", policyName(options)},
                        {"ante", options.ante},
                        {"queens", options.queens},
                        {"bets", {{"ante_play", betJson(result.antePlay)}, {"super_bonus", betJson(result.superBonus)}, {"queens_up", betJson(result.queensUp)}}},
                        {"policy_applied_share", policy},
                        {"hands", hands},
                        {"ante_play_outcomes", outcomes},
                        {"decisions", {{"fold", result.decisions[0]}, {"1x", result.decisions[1]}, {"3x", result.decisions[2]}}}};
    return doc.dump() + "\n";
}

int SimulateCommand::Run(SimulationOptions options, bool json, std::FILE* out) {
    // Loads the table only for the strategy that uses it, and only if the caller has not supplied
    // one. The options are taken by value, so the caller's copy is not changed.
    if (options.strategy == Strategy::Best && !options.best) options.best = BestPlay::Load(options.threads, options.progress);
    const SimulationResult result = Simulate(options);
    const std::string text = json ? Json(options, result) : Text(options, result);
    std::fwrite(text.data(), 1, text.size(), out);
    return 0;
}

// Without strategies the document holds the side bets alone. Under always-1x no hand is folded, so
// its Super Bonus figure is the plain side bet's; best folds some hands and has its own.
std::string ExactCommand::Json(const ExactSideBets& sides, const std::optional<ExactStrategies>& strategies) {
    sim::Json doc{{"policy", "fair"},
                  {"bets", {{"super_bonus", {{"rtp", sides.superBonus.value()}}}, {"queens_up", {{"rtp", sides.queensUp.value()}}}}}};
    if (strategies) {
        const auto& s = *strategies;
        doc["strategies"] = {
            {"always-1x", {{"bets", {{"ante_play", {{"rtp", s.always1x.value()}}}, {"super_bonus", {{"rtp", sides.superBonus.value()}}}}}}},
            {"best",
             {{"bets", {{"ante_play", {{"rtp", s.best.value()}}}, {"super_bonus", {{"rtp", s.bestSuperBonus.value()}}}}},
              {"hands", {{"fold", s.bestDecisions[0]}, {"1x", s.bestDecisions[1]}, {"3x", s.bestDecisions[2]}}}}}};
    }
    return doc.dump() + "\n";
}

int ExactCommand::Run(const ExactOptions& options, bool json, std::FILE* out) {
    // Needed in every mode; this walks all the hands on each call.
    const ExactSideBets sides = ExactSideBetReturns();
    std::optional<ExactStrategies> strategies;
    std::shared_ptr<const BestPlay> table;
    // With side bets only, both the table and the strategies stay empty, and the later steps test
    // for that.
    if (!options.sideBetsOnly) {
        table = BestPlay::Load(options.threads, options.progress);
        strategies = ExactStrategyReturns(*table);
    }
    std::string text;
    if (json) {
        text = Json(sides, strategies);
    } else {
        // Beside each exact figure, a fair simulated run of the same bet.
        std::optional<SimulationResult> oneTimes, bestRun;
        // Simulations run only for the text form. With 0 rounds both results stay empty and their
        // columns are blank.
        if (options.rounds > 0) {
            SimulationOptions run;
            run.rounds = options.rounds;
            run.seed = options.seed;
            run.threads = options.threads;
            run.fair = true;
            run.progress = options.progress;
            run.best = table;
            // No strategy is set for this run, so it uses the default one. Its Ante and Play
            // figure is shown beside always-1x, so that default has to be the same strategy.
            oneTimes = Simulate(run);
            if (strategies) {
                // Only the strategy changes; rounds, seed, threads and table carry over from the
                // first run.
                run.strategy = Strategy::Best;
                bestRun = Simulate(run);
            }
        }
        text = "exact returns per unit staked, fair deal";
        if (oneTimes)
            text += "; beside them " + std::to_string(options.rounds) + " simulated fair rounds (seed " + std::to_string(options.seed) + ")";
        text += "\n\nbet                     exact       simulated  95% interval\n";
        // The last argument is a pointer to member that picks which tally of the simulation stands
        // beside the exact figure.
        const auto row = [&](const char* name, const Exact& exact, const std::optional<SimulationResult>& run, BetTally SimulationResult::*bet) {
            char line[256];
            // The strings from ratio and range are temporaries that last until the end of this
            // statement, so their c_str pointers hold for the whole call.
            std::snprintf(line, sizeof line, "%-22s  %.8f  %-9s  %s\n", name, exact.value(), run ? ratio(((*run).*bet).rtp()).c_str() : "",
                          run ? range(((*run).*bet).ci95()).c_str() : "");
            text += line;
        };
        row("Queens Up", sides.queensUp, oneTimes, &SimulationResult::queensUp);
        row("Super Bonus", sides.superBonus, oneTimes, &SimulationResult::superBonus);
        if (strategies) {
            row("Ante+Play always-1x", strategies->always1x, oneTimes, &SimulationResult::antePlay);
            // The best rows are set against the run that played best, not the first one, since
            // folding changes both bets.
            row("Ante+Play best", strategies->best, bestRun, &SimulationResult::antePlay);
            row("Super Bonus best", strategies->bestSuperBonus, bestRun, &SimulationResult::superBonus);
            char line[160];
            // The table can be dereferenced here because strategies are filled only after it was
            // loaded. The counts are of player hands, each class adding its weight.
            std::snprintf(line, sizeof line, "\nbest plays %lld hands 3x, %lld 1x and folds %lld of 2598960%s\n",
                          static_cast<long long>(strategies->bestDecisions[2]), static_cast<long long>(strategies->bestDecisions[1]),
                          static_cast<long long>(strategies->bestDecisions[0]), table->fromCache() ? " (from the cache)" : "");
            text += line;
        }
    }
    std::fwrite(text.data(), 1, text.size(), out);
    return 0;
}

} // namespace sim
