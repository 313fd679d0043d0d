#pragma once
// What a new level gives the player, without the screens: the bonus chips and the daily
// unlock task. The level-up handler of the table adds the balance redraw, the reward check
// and the dialog around it.
#include "cards/RandomSource.h"

#include <cstdint>

class LevelUpReward {
public:
    // Pays the bonus for the level just reached, marks the unlock task when no task is active in
    // the first slot, and answers the bonus paid.
    static std::int64_t Grant(Custom::RandomSource& random);
};
