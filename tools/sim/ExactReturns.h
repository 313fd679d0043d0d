#pragma once
// The returns per unit staked that enumeration gives exactly under a fair deal, with the
// factors as written: the side bets from every player hand, and the Ante and Play of
// `always-1x` and `best` from every player hand against every dealer hand of the other cards.
#include "BestPlay.h"

#include <array>
#include <cstdint>

namespace sim {

struct Exact {
    std::int64_t returned = 0; // over all deals, in the unit of `staked`
    std::int64_t staked = 0;
    double value() const { return staked ? static_cast<double>(returned) / static_cast<double>(staked) : 0.0; }
};

struct ExactSideBets {
    Exact queensUp;
    Exact superBonus; // when the player always plays
};

struct ExactStrategies {
    Exact always1x;                      // Ante and Play
    Exact best;                          // Ante and Play
    Exact bestSuperBonus;                // the Super Bonus when `best` folds some hands
    std::array<std::int64_t, 3> bestDecisions{}; // player hands folded, played 1x, played 3x
};

ExactSideBets ExactSideBetReturns();                         // every five-card hand once: at once
ExactStrategies ExactStrategyReturns(const BestPlay& table); // from the outcome counts of every class

} // namespace sim
