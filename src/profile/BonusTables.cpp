/*
 * Turns a player level into one of six ranges, and a range into a row of bonus amounts.
 * CurrentRange works from the level in the settings store, not from the live player record. The
 * row getters share one clamped index, and DrawSlotAmount picks from a slot row and scales the
 * entry.
 */
#include "profile/BonusTables.h"

#include "platform/StoredSettings.h"
#include "profile/StoredText.h"

#include <algorithm>
#include <climits>

namespace {

constexpr std::array<BonusTables::SlotRow, 6> SlotRows{{
    {10, 15, 20, 25, 30, 35, 40, 45, 50},
    {20, 30, 40, 50, 60, 70, 80, 90, 100},
    {30, 50, 70, 90, 100, 120, 150, 180, 200},
    {40, 70, 100, 120, 150, 180, 200, 250, 300},
    {50, 100, 150, 180, 200, 220, 250, 300, 400},
    {60, 100, 150, 180, 200, 250, 300, 400, 500},
}};

constexpr std::array<BonusTables::WheelRow, 6> WheelRows{{
    {3000, 4000, 6500, 5000, 8000, 7000, 12000, 9000, 9500, 10000, 11000, 7500},
    {4000, 20000, 3500, 10000, 6000, 8000, 30000, 9500, 15000, 11000, 7000, 25000},
    {5000, 6000, 2500, 5000, 7000, 18000, 9000, 9500, 21000, 11000, 13000, 30000},
    {6000, 9000, 22000, 4000, 17000, 8000, 19000, 9500, 10000, 21000, 12000, 4500},
    {17000, 12000, 18000, 14000, 17000, 8000, 19000, 9500, 10000, 11000, 12000, 75000},
    {18000, 25000, 21000, 4000, 7000, 30000, 40000, 17000, 150000, 100000, 80000, 55000},
}};

// Ranges count from 1 and rows from 0: range 3 gives index 2, while 0 gives 0 and 9 gives 5, so
// the lookup stays inside the six rows.
std::size_t rowIndex(int range) { return static_cast<std::size_t>(std::clamp(range, 1, 6) - 1); }

} // namespace

// The tests run upwards, so each needs only its upper bound; zero and negative levels fall into
// range 1.
int BonusTables::RangeOfLevel(std::int64_t level) {
    if (level <= 2) return 1;
    if (level <= 4) return 2;
    if (level <= 7) return 3;
    if (level <= 11) return 4;
    if (level <= 14) return 5;
    return 6;
}

std::int64_t BonusTables::StoredLevel() {
    const auto stored = StoredText::ParseInt64(platform::StoredSettings::instance().GetString("_level", "1"));
    if (!stored) return 1;
    // The level is read as a 32-bit number; anything beyond that is the top range anyway.
    return std::clamp<std::int64_t>(*stored, INT_MIN, INT_MAX);
}

int BonusTables::CurrentRange() { return RangeOfLevel(StoredLevel()); }

const BonusTables::SlotRow& BonusTables::SlotBonusRow(int range) { return SlotRows[rowIndex(range)]; }

const BonusTables::WheelRow& BonusTables::SpinWheelRow(int range) { return WheelRows[rowIndex(range)]; }

std::int64_t BonusTables::DrawSlotAmount(const SlotRow& row, Custom::RandomSource& random) {
    // The clamp keeps the index inside the row whatever the random source returns.
    const int at = std::clamp(random.Range(0, static_cast<int>(row.size())), 0, static_cast<int>(row.size()) - 1);
    // Widened before multiplying, so the product is 64-bit: entry 35 pays 7000.
    return static_cast<std::int64_t>(row[static_cast<std::size_t>(at)]) * SlotFactor;
}
