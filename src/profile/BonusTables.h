#pragma once
// The amounts of the three timed bonuses. Each picks its table row by the level as last saved
// (the stored "_level"), so a level-up that was not saved yet still pays from the old range.
#include "cards/RandomSource.h"

#include <array>
#include <cstdint>

class BonusTables {
public:
    static constexpr int SlotFactor = 200; // a slot-bonus or mystery-gift entry pays entry x 200

    using SlotRow = std::array<int, 9>;
    using WheelRow = std::array<int, 12>;

    static int RangeOfLevel(std::int64_t level);  // 1 up to level 2, 2 for 3-4, 3 for 5-7, 4 for 8-11, 5 for 12-14, 6 from 15
    static std::int64_t StoredLevel();           // "_level" as saved, "1" when missing; 1 when it does not read
    static int CurrentRange();                   // the range of the stored level

    static const SlotRow& SlotBonusRow(int range);  // nine entries; a range outside 1..6 is clamped
    static const WheelRow& SpinWheelRow(int range); // twelve segment amounts, segment 0 first

    static std::int64_t DrawSlotAmount(const SlotRow& row, Custom::RandomSource& random); // a uniform entry x 200
};
