// The four display forms of chip amounts and each table's chips.
#include "cards/CSharpExtensions.h"
#include "cards/GameValues.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace Custom;

// The unit is chosen from the amount before rounding, so 999999 stays in thousands and shows as
// "1000K", not "1M". The scaled value is rounded to two decimals with halves away from zero (1235
// gives 1.24K, -1235 gives -1.24K), then trailing zeros go: 1004 rounds to 1.00 and shows as "1K".
TEST(DisplayForms, scaleRoundAndTrimAtTheirThresholds) {
    using Form = std::string (*)(std::int64_t);
    struct Case {
        const char* form;
        Form format;
        std::int64_t amount;
        const char* text;
    };
    // The forms differ in their first and last units: KMB ends at billions, so a million millions
    // is "1000B"; MBT leaves 999999 unscaled, BT leaves 999999999 unscaled, and KMBT uses all four
    // units.
    const Form kmb = CSharpExtensions::ToKMB, mbt = CSharpExtensions::ToMBT, kmbt = CSharpExtensions::ToKMBT, bt = CSharpExtensions::ToBT;
    // The last row covers the smallest 64-bit value, which has no positive counterpart: a form
    // that negated it in 64 bits would overflow.
    const Case cases[] = {
        {"KMB", kmb, 0, "0"},
        {"KMB", kmb, 999, "999"},
        {"KMB", kmb, 1000, "1K"},
        {"KMB", kmb, 1234, "1.23K"},
        {"KMB", kmb, 1235, "1.24K"},
        {"KMB", kmb, 1500, "1.5K"},
        {"KMB", kmb, 1005, "1.01K"},
        {"KMB", kmb, 1004, "1K"},
        {"KMB", kmb, 999999, "1000K"},
        {"KMB", kmb, 1999999, "2M"},
        {"KMB", kmb, 123456789, "123.46M"},
        {"KMB", kmb, 999999999, "1000M"},
        {"KMB", kmb, 5000000000, "5B"},
        {"KMB", kmb, 1000000000000, "1000B"},
        {"KMB", kmb, -1500, "-1.5K"},
        {"KMB", kmb, -999, "-999"},
        {"KMB", kmb, -1235, "-1.24K"},
        {"MBT", mbt, 999999, "999999"},
        {"MBT", mbt, 1000000, "1M"},
        {"MBT", mbt, 999999999, "1000M"},
        {"MBT", mbt, 2500000000, "2.5B"},
        {"MBT", mbt, 1000000000000, "1T"},
        {"MBT", mbt, 200000000000000, "200T"},
        {"MBT", mbt, -3000000, "-3M"},
        {"KMBT", kmbt, 25000, "25K"},
        {"KMBT", kmbt, 999999, "1000K"},
        {"KMBT", kmbt, 999999999, "1000M"},
        {"KMBT", kmbt, 200000000000000, "200T"},
        {"KMBT", kmbt, 999, "999"},
        {"BT", bt, 999999999, "999999999"},
        {"BT", bt, 1000000000, "1B"},
        {"BT", bt, 1234567890123, "1.23T"},
        {"KMBT", kmbt, std::numeric_limits<std::int64_t>::max(), "9223372.04T"},
        {"KMBT", kmbt, std::numeric_limits<std::int64_t>::min(), "-9223372.04T"},
    };
    for (const Case& c : cases) {
        // A failed comparison prints only the two texts, so the trace adds the form and the
        // amount.
        SCOPED_TRACE(std::string(c.form) + " " + std::to_string(c.amount));
        EXPECT_EQ(c.format(c.amount), c.text);
    }
}

TEST(GameValues, givesEachTableItsChipsInIndexOrderEvenWhenNotAscending) {
    struct Case {
        int table;
        std::array<std::int64_t, 4> chips;
    };
    // Table 14 holds 10000 at both index 0 and index 2, so sorting the chips or dropping repeats
    // would fail here.
    for (const Case& c : {Case{0, {10, 20, 30, 50}}, Case{14, {10000, 50000, 10000, 500000}},
                          Case{28, {500000000, 1000000000, 3000000000, 2000000000}},
                          Case{30, {10000000000, 30000000000, 50000000000, 10000000000}},
                          Case{31, {5000000000, 10000000000, 30000000000, 20000000000}},
                          Case{33, {100000000000, 200000000000, 300000000000, 200000000000}},
                          Case{35, {1000000000000, 2000000000000, 3000000000000, 2000000000000}},
                          Case{37, {1000000000000, 2000000000000, 5000000000000, 10000000000000}}}) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(GameValues::getchipsValues(c.table), c.chips);
    }
    // Table numbers just past either end, 38 and -1, get the chips of table 37.
    EXPECT_EQ(GameValues::getchipsValues(38), GameValues::getchipsValues(37));
    EXPECT_EQ(GameValues::getchipsValues(-1), GameValues::getchipsValues(37));
}

TEST(GameValues, capsEachTableAndRisesFromTableToTable) {
    // Asserted, not just expected, because the lines below index up to 37.
    ASSERT_EQ(GameValues::MaxValue.size(), 38u);
    EXPECT_EQ(GameValues::MaxValue[0], 1000);
    EXPECT_EQ(GameValues::MaxValue[20], 75000000);
    EXPECT_EQ(GameValues::MaxValue[30], 250000000000);
    EXPECT_EQ(GameValues::MaxValue[37], 200000000000000);
    // The rise is strict: two neighbouring tables with the same cap fail.
    for (std::size_t t = 1; t < GameValues::MaxValue.size(); ++t) EXPECT_GT(GameValues::MaxValue[t], GameValues::MaxValue[t - 1]);
    // A chip may equal its table's cap but not exceed it.
    for (int t = 0; t < GameValues::TableCount; ++t)
        for (const auto chip : GameValues::getchipsValues(t)) EXPECT_LE(chip, GameValues::MaxValue[static_cast<std::size_t>(t)]);
}
