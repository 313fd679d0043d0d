#pragma once
// The round simulator: the table's rounds without the table, on several threads. Each thread
// is one table session of its own (its own generator, slot draws and winning streak, which it
// follows round by round as the table does), dealt by the dealing policy or fairly, decided by
// a strategy and settled by the table's own settlement arithmetic.
#include "BestPlay.h"
#include "Tally.h"

#include "cards/Cards.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace sim {

enum class Strategy { Always1x, Always3xWhenAllowed, FoldBelowKQ, Best };

std::optional<Strategy> StrategyNamed(std::string_view name);
std::string_view NameOf(Strategy strategy);

// The player's hand as the bets see it: the categories, with four Aces apart (the Super Bonus
// pays them more) and pairs split at Queens (the Queens Up pays from there).
enum class HandKind { FourAces, FourOfAKind, StraightFlush, ThreeOfAKind, Flush, Straight, TwoPair, PairQueensUp, PairLow, HighCard };
inline constexpr std::size_t HandKinds = 10;
HandKind KindOf(Custom::Hand player);
// The same when the hand's category (Scoring::CalculatePoints) is known already.
HandKind KindOf(Custom::Hand player, int category);
std::string_view NameOf(HandKind kind); // "four_aces", ...

struct SimulationOptions {
    std::int64_t rounds = 1'000'000;
    std::uint64_t seed = 1;
    int threads = 1;
    Strategy strategy = Strategy::Always1x;
    bool fair = false;        // plain random deals instead of the dealing policy
    std::int64_t ante = 10;   // also the Super Bonus
    std::int64_t queens = 10; // 0: no Queens Up
    std::shared_ptr<const BestPlay> best; // needed by Strategy::Best
    bool progress = false;
};

// The decision a strategy takes on a hand.
Decision Decide(Strategy strategy, Custom::Hand player, const BestPlay* best);

struct SimulationResult {
    std::int64_t rounds = 0;
    BetTally antePlay;   // the Ante and the Play together
    BetTally superBonus;
    BetTally queensUp;
    std::array<std::int64_t, HandKinds> hands{};   // by HandKind
    std::array<std::int64_t, 5> outcomes{};         // played rounds by Custom::AntePlayOutcome
    std::array<std::int64_t, 3> decisions{};        // fold, 1x, 3x
    std::array<Share, 4> policyByStreak{};          // rounds dealt at streak 0, 1, 2, 3 or more, and those the policy applied to
    Share policy;                                   // all rounds
    void merge(const SimulationResult& other);
};

SimulationResult Simulate(const SimulationOptions& options);

// The seed of thread t's generator: every thread its own stream.
std::uint64_t ThreadSeed(std::uint64_t seed, int thread);

} // namespace sim
