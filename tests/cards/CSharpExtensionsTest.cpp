// The general utilities: shuffling, random picks, splitting texts, dictionaries.
#include "cards/CSharpExtensions.h"
#include "cards/OfflinePokerBetStruct.h"
#include "cards/SeededRandom.h"

#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <string>
#include <vector>

using namespace Custom;

TEST(Shuffle2, leavesEmptyAndSingleListsAloneAndNeverLosesAnElement) {
    SeededRandom random(1);
    std::vector<int> empty;
    CSharpExtensions::Shuffle2(empty, random);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    CSharpExtensions::Shuffle2(one, random);
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> many(52);
    std::iota(many.begin(), many.end(), 0);
    CSharpExtensions::Shuffle2(many, random);
    // The seed is fixed, so this check gives the same answer on each run.
    EXPECT_FALSE(std::is_sorted(many.begin(), many.end()));
    std::sort(many.begin(), many.end());
    // Sorted back, the list must read 0 to 51 again, which rules out both lost and doubled
    // elements.
    for (int i = 0; i < 52; ++i) EXPECT_EQ(many[static_cast<std::size_t>(i)], i);
}

TEST(Shuffle2, makesEveryOrderOfThreeEquallyLikely) {
    SeededRandom random(2);
    std::map<std::array<int, 3>, int> seen;
    constexpr int shuffles = 60000;
    for (int i = 0; i < shuffles; ++i) {
        std::array<int, 3> order{0, 1, 2};
        CSharpExtensions::Shuffle2(order, random);
        ++seen[order];
    }
    ASSERT_EQ(seen.size(), 6u);
    // Each of the six orders is expected 10,000 times, give or take 500. Chance alone strays by
    // about 91, while a shuffle that swaps each place with any of the three would give counts near
    // 8,889 or 11,111 and fail.
    for (const auto& [order, n] : seen) EXPECT_NEAR(n, shuffles / 6, shuffles / 6 / 20);
}

TEST(GetRandomSample, givesNothingForAnEmptyArrayAndEveryElementOtherwise) {
    SeededRandom random(3);
    EXPECT_FALSE(CSharpExtensions::GetRandomSample(std::vector<std::string>{}, random).has_value());
    const std::vector<std::string> names{"a", "b", "c"};
    std::map<std::string, int> seen;
    // With 300 draws from three names, missing one by chance is practically impossible. The result
    // is dereferenced directly because a non-empty list must yield a value.
    for (int i = 0; i < 300; ++i) ++seen[*CSharpExtensions::GetRandomSample(names, random)];
    EXPECT_EQ(seen.size(), 3u);
}

TEST(GenerateRandom, neverReturnsTheLastValueAndStopsWhenTheRangeHasNoOther) {
    SeededRandom random(4);
    // checkIfSame is static state shared between tests; it holds the value GenerateRandom must
    // avoid.
    CSharpExtensions::checkIfSame = 6;
    // The upper bound is exclusive, so 6 to 8 offers 6 and 7, and 7 alone is allowed. Fifty sevens
    // in a row also require that the call leaves checkIfSame at 6.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(CSharpExtensions::GenerateRandom(6, 8, random), 7);
    EXPECT_EQ(CSharpExtensions::GenerateRandom(6, 7, random), 6) << "only 6 is left: no endless redraw";
    // An empty range gives back its lower bound.
    EXPECT_EQ(CSharpExtensions::GenerateRandom(9, 9, random), 9);

    cardtest::ScriptedRandom stuck(0);
    stuck.lowestWholeNumbers = true; // always answers 6, the excluded value
    EXPECT_EQ(CSharpExtensions::GenerateRandom(6, 9, stuck), 7);
    // Bounds the redraws: a source that keeps answering with the excluded value must not hang the
    // call.
    EXPECT_LE(stuck.intDraws, 64);
    // Puts the shared value back so that later tests do not inherit the 6.
    CSharpExtensions::checkIfSame = 0;
}

TEST(Contains, findsAnElementByValue) {
    const std::vector<std::string> names{"AnteBox", "SuperBox"};
    EXPECT_TRUE(CSharpExtensions::Contains(names, std::string("SuperBox")));
    EXPECT_FALSE(CSharpExtensions::Contains(names, std::string("QueensUp")));
    EXPECT_FALSE(CSharpExtensions::Contains(std::vector<int>{}, 1));
}

TEST(toIntArray, parsesEveryPieceOrFailsAsAWhole) {
    struct Case {
        const char* text;
        std::optional<std::vector<int>> expected;
    };
    // Spaces around a number and one leading sign are accepted. A single bad or empty piece fails
    // the whole text, and 2147483648 fails because it is one above the largest 32-bit int.
    for (const Case& c : {Case{"1,2", std::vector<int>{1, 2}}, Case{"-4, 5 ,+6", std::vector<int>{-4, 5, 6}},
                          Case{"2147483647", std::vector<int>{2147483647}}, Case{"", std::nullopt}, Case{"1,,2", std::nullopt},
                          Case{"1,", std::nullopt}, Case{"1.5", std::nullopt}, Case{"2147483648", std::nullopt},
                          Case{"x", std::nullopt}, Case{"+-3", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CSharpExtensions::toIntArray(c.text), c.expected);
    }
}

TEST(toStrArray, splitsAtCommasAndDropsDoubleQuotes) {
    // Only the quotes go; the space before bronze stays.
    EXPECT_EQ(CSharpExtensions::toStrArray("\"gold\",silver, bronze"), (std::vector<std::string>{"gold", "silver", " bronze"}));
    // Empty text gives one empty piece here, whereas toIntArray gives no result for it.
    EXPECT_EQ(CSharpExtensions::toStrArray(""), std::vector<std::string>{""});
    EXPECT_EQ(CSharpExtensions::toStrArray("a,,\"\""), (std::vector<std::string>{"a", "", ""}));
}

TEST(DeepCopyDic, givesEachSpotItsOwnRecordThatStillSharesTheChipList) {
    std::map<std::string, OfflinePokerBetStruct> bets;
    bets["AnteBox"].betValue = 100;
    bets["AnteBox"].lineChip->push_back(2);
    bets["SuperBox"].betValue = 100;

    auto snapshot = CSharpExtensions::DeepCopyDic(bets);
    ASSERT_EQ(snapshot.size(), 2u);
    bets["AnteBox"].betValue = 0;
    // Pushed after the snapshot was taken, so seeing the 3 there proves that both records point to
    // one list.
    bets["AnteBox"].lineChip->push_back(3);
    EXPECT_EQ(snapshot["AnteBox"].betValue, 100) << "the snapshot keeps its own stake";
    EXPECT_EQ(*snapshot["AnteBox"].lineChip, (std::vector<int>{2, 3})) << "but the chip list is shared";

    std::map<std::string, std::shared_ptr<OfflinePokerBetStruct>> shared{{"PlayBox", std::make_shared<OfflinePokerBetStruct>()}};
    shared["PlayBox"]->betValue = 40;
    const auto sharedCopy = CSharpExtensions::DeepCopyDic(shared);
    // With shared pointers as values, the copy must hold a new record and not merely another
    // pointer to the old one.
    EXPECT_NE(sharedCopy.at("PlayBox"), shared["PlayBox"]);
    EXPECT_EQ(sharedCopy.at("PlayBox")->betValue, 40);
}

TEST(Clone, copiesTheStakeAndSharesTheChipList) {
    OfflinePokerBetStruct source;
    EXPECT_EQ(source.betValue, 0);
    ASSERT_NE(source.lineChip, nullptr);
    EXPECT_TRUE(source.lineChip->empty());
    source.name = "AnteBox";
    source.betValue = 50;
    OfflinePokerBetStruct clone = source.Clone();
    clone.betValue = 70;
    // Added through the clone and then looked for in the source, which shows that sharing works in
    // this direction too.
    clone.lineChip->push_back(1);
    EXPECT_EQ(source.betValue, 50);
    EXPECT_EQ(clone.name, "AnteBox");
    EXPECT_EQ(*source.lineChip, std::vector<int>{1});
}

TEST(GetDefaultAndSetDefault, readWithAFallbackAndAlwaysStore) {
    std::map<std::string, long long> dict{{"a", 1}};
    EXPECT_EQ(CSharpExtensions::GetDefault(dict, std::string("a"), 9), 1);
    EXPECT_EQ(CSharpExtensions::GetDefault(dict, std::string("b"), 9), 9);
    // Reading with a fallback must not insert the key, as the map's own operator[] would.
    EXPECT_EQ(dict.count("b"), 0u);
    CSharpExtensions::SetDefault(dict, std::string("a"), 5);
    CSharpExtensions::SetDefault(dict, std::string("b"), 6);
    EXPECT_EQ(dict["a"], 5) << "an existing value is replaced";
    EXPECT_EQ(dict["b"], 6);
}
