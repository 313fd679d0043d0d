#pragma once
// The level rules as plain functions of the level: the bracket a level falls in, how far one
// chip moves the progress bar, which tables a level unlocks and what a new level pays.
#include "cards/RandomSource.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

class LevelRules {
public:
    static constexpr std::array<int, 18> LevelBrackets{1, 5, 8, 10, 12, 15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100};
    static constexpr std::array<int, 38> TableUnlockLevels{0,   2,   3,   5,   8,   12,  16,  20,   25,   35,   50,   60,   75,
                                                           90,  110, 125, 150, 175, 200, 225, 250,  300,  350,  400,  450,  500,
                                                           550, 600, 650, 700, 750, 800, 900, 1000, 2250, 2500, 2750, 3000};

    // The highest level the record holds: far above any level played, low enough that the rules'
    // arithmetic (30 x level and more) stays in range.
    static constexpr std::int64_t MaxLevel = 1'000'000'000;

    static int BracketIndex(std::int64_t level);                               // first bracket entry not below the level; 17 above 100
    static float ProgressDivisor(int bracketIndex, std::int64_t level);        // 400 + 30 x level + 90 x bracket
    static float ProgressForChip(int chipIndex, int bracketIndex, std::int64_t level); // percent one chip adds
    // Tables whose unlock level is not above `level` (the game passes GameVar::TableLockArray).
    static int UnlockedTableCount(std::int64_t level, std::span<const int> unlockLevels = TableUnlockLevels);
    static std::int64_t LevelUpBonus(std::int64_t newLevel, Custom::RandomSource& random); // 5000 + 500 x r, r in [1, newLevel)
    static std::string LevelUpMessage(std::int64_t bonus);                     // the dialog text of a level-up
};
