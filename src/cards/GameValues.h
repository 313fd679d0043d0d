#pragma once
// Each table's four chip denominations and its maximum total bet.
#include <array>
#include <cstdint>

namespace Custom {

class GameValues {
public:
    static constexpr int TableCount = 38;

    // Maximum total bet of table 0..37 (the table's TABLEMAX).
    static constexpr std::array<std::int64_t, TableCount> MaxValue{
        1000LL,          5000LL,          10000LL,          50000LL,          100000LL,
        200000LL,        300000LL,        400000LL,         500000LL,         600000LL,
        1000000LL,       1500000LL,       2000000LL,        5000000LL,        10000000LL,
        20000000LL,      30000000LL,      40000000LL,       50000000LL,       60000000LL,
        75000000LL,      100000000LL,     200000000LL,      300000000LL,      500000000LL,
        1000000000LL,    5000000000LL,    10000000000LL,    50000000000LL,    100000000000LL,
        250000000000LL,  500000000000LL,  1000000000000LL,  5000000000000LL,  10000000000000LL,
        50000000000000LL, 100000000000000LL, 200000000000000LL};

    // The table's chips, denomination index 0..3, in that order (not always ascending).
    // A table number outside 0..37 gets the chips of table 37.
    static std::array<std::int64_t, 4> getchipsValues(int tableno);
};

} // namespace Custom
