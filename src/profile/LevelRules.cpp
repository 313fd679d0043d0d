/*
 * Computes brackets, bar progress, table counts and level-up pay from the level alone, apart from
 * the random draw passed in for the bonus.
 */
#include "profile/LevelRules.h"

#include <algorithm>
#include <limits>

int LevelRules::BracketIndex(std::int64_t level) {
    // Above 100 the search would answer one past the last entry, so the last index is used. Level
    // 6 finds the entry 8, index 2.
    if (LevelBrackets.back() < level) return static_cast<int>(LevelBrackets.size()) - 1;
    const auto found = std::lower_bound(LevelBrackets.begin(), LevelBrackets.end(), level);
    return static_cast<int>(found - LevelBrackets.begin());
}

float LevelRules::ProgressDivisor(int bracketIndex, std::int64_t level) {
    // Bracket 2 at level 6 gives 240 + 400 + 120 = 760, so chip 1 adds about 0.13 percent.
    return static_cast<float>(120 * static_cast<std::int64_t>(bracketIndex) + 400 + 30 * (level - bracketIndex));
}

float LevelRules::ProgressForChip(int chipIndex, int bracketIndex, std::int64_t level) {
    return 100.0f * static_cast<float>(chipIndex) / ProgressDivisor(bracketIndex, level);
}

int LevelRules::UnlockedTableCount(std::int64_t level, std::span<const int> unlockLevels) {
    return static_cast<int>(std::count_if(unlockLevels.begin(), unlockLevels.end(),
                                          [level](int unlockAt) { return unlockAt <= level; }));
}

std::int64_t LevelRules::LevelUpBonus(std::int64_t newLevel, Custom::RandomSource& random) {
    // The draw takes a 32-bit bound; the sum is kept in 64 bits so an absurd level cannot overflow.
    const int bound = static_cast<int>(std::min<std::int64_t>(newLevel, std::numeric_limits<int>::max()));
    const std::int64_t r = random.Range(1, bound);
    // A draw of 4 pays 7000 chips.
    return r * 500 + 5000;
}

std::string LevelRules::LevelUpMessage(std::int64_t bonus) {
    return "Congratulations!\nNew Level unlocked.\n +" + std::to_string(bonus) + " Bonus Chips";
}
