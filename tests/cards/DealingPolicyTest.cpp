// The dealer-favouring deal: which deal comes back with the bias off and on, the slot draws,
// and the untested 201st deal.
#include "cards/ArrangeCards.h"
#include "cards/CSharpExtensions.h"
#include "cards/Rules.h"
#include "cards/Scoring.h"

#include "CardText.h"
#include "ScriptedRandom.h"

#include "support/SystemReset.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

using namespace Custom;
using cardtest::ScriptedRandom;

namespace {

// Deals through ArrangeCards::getBiasedValue with a scripted random source and checks both the ten
// cards returned and the static state the call leaves behind: the attempt count and the six slot
// values. Forcing the float draw switches the bias off or on at will, while the whole-number draws
// still come from a seed, so runs repeat. The static state describes the latest deal, so a test
// reads it before dealing again. It also outlives a test, which is why the fixture resets the
// system state before and after each one.
class DealingPolicy : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetSystemState(); }
    void TearDown() override { testsupport::ResetSystemState(); }
};

// The first five cards of a deal are the player's and the next five the dealer's, so both helpers
// need a full ten-card deal.
Hand playerOf(const CardList& deal) { return Hand(deal.data(), 5); }
Hand dealerOf(const CardList& deal) { return Hand(deal.data() + 5, 5); }

// Restates the condition a biased deal has to meet: the player holds 3 to 9 points and the
// comparison returns 0, the dealer's win. A hand of 2 or 10 points fails before the hands are
// compared.
bool favoursTheDealer(const CardList& deal) {
    const int points = Scoring::CalculatePoints(playerOf(deal));
    return points >= 3 && points <= 9 && Rules::CalculateScoreBankervsPlayer(dealerOf(deal), playerOf(deal)) == 0;
}

// A set drops repeats, so a size of 10 proves that no card was dealt twice.
std::set<int> faces(const CardList& deal) {
    std::set<int> seen;
    for (const auto& card : deal) seen.insert(card.faceIndex());
    return seen;
}

} // namespace

TEST_F(DealingPolicy, withTheBiasOffReturnsTheFirstShuffledDealAsDealt) {
    ScriptedRandom source(77);
    source.forcedFloat = 3.0f; // 3.0 + a streak of 0 is not above 3: no bias
    const CardList deal = ArrangeCards::getBiasedValue(0, source);
    EXPECT_EQ(ArrangeCards::attemptsOfLastDeal(), 1);
    // The float is drawn even when it leaves the bias off, and just once per deal.
    EXPECT_EQ(source.floatDraws, 1);

    // Seed 77 deals this, whatever the way it is computed: a reported deal replays exactly.
    EXPECT_EQ(deal, cardtest::hand("Tc 5d 5h 6h 9s  3d Js Kd 5s Ts"));
    // The slot values depend on the previous ones too, so these six hold for a first deal after a
    // reset.
    EXPECT_EQ(ArrangeCards::no, (std::array<int, 6>{6, 9, 14, 36, 40, 45}));
}

TEST_F(DealingPolicy, withTheBiasOffDealsEveryCardAlikeAtEveryPositionAndNoTwoPositionsTogether) {
    // Each hand comes from one draw read as five digits: a misread digit shows as a card that
    // turns up too often somewhere, or as two positions that agree in suit too often or too seldom.
    ScriptedRandom source(7);
    // The bias must stay off here: rejecting deals would skew the very frequencies being measured.
    source.forcedFloat = 0.0f;
    // 52,000 deals over 52 cards make 1,000 expected sightings of each card at each position.
    constexpr int deals = 52'000;
    std::array<std::array<int, 52>, 10> atPosition{};
    std::array<std::array<int, 10>, 10> sameSuit{};
    for (int round = 0; round < deals; ++round) {
        const CardList deal = ArrangeCards::getBiasedValue(0, source);
        for (std::size_t i = 0; i < 10; ++i) {
            ++atPosition[i][static_cast<std::size_t>(deal[i].faceIndex())];
            // Only pairs with i below j are counted, so the rest of the table stays zero and is
            // not read below.
            for (std::size_t j = i + 1; j < 10; ++j) sameSuit[i][j] += deal[i].suit == deal[j].suit;
        }
    }
    const double expected = deals / 52.0;
    for (std::size_t i = 0; i < 10; ++i) {
        double chiSquare = 0; // 51 degrees of freedom: about 51, above 100 about once in 20,000
        // A card seen 1,050 times instead of 1,000 adds 50 * 50 / 1000 = 2.5.
        for (const int n : atPosition[i]) chiSquare += (n - expected) * (n - expected) / expected;
        EXPECT_LT(chiSquare, 100.0) << "position " << i;
        for (std::size_t j = i + 1; j < 10; ++j) {
            // Once one card is known, 12 of the other 51 share its suit. That gives a mean of
            // about 12,235 pairs and a deviation of about 97, so a count may stray by some 484.
            const double p = 12.0 / 51.0, mean = deals * p, sd = std::sqrt(deals * p * (1 - p));
            EXPECT_NEAR(sameSuit[i][j], mean, 5 * sd) << "positions " << i << " and " << j;
        }
    }
}

TEST_F(DealingPolicy, appliesTheBiasWhenTheDrawPlusTheStreakExceedsThree) {
    struct Case {
        float draw;
        int streak;
        bool biased;
    };
    // The cases sit on both sides of the limit, which itself does not count: 1.0 + 2 is exactly 3
    // and stays unbiased, 1.01 + 2 is biased.
    for (const Case& c : {Case{3.0f, 0, false}, Case{3.01f, 0, true}, Case{1.0f, 2, false}, Case{1.01f, 2, true},
                          Case{0.0f, 3, false}, Case{0.01f, 3, true}, Case{5.0f, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.draw) + " + " + std::to_string(c.streak));
        ScriptedRandom source(5);
        source.forcedFloat = c.draw;
        int retried = 0;
        for (int round = 0; round < 30; ++round) {
            const CardList deal = ArrangeCards::getBiasedValue(c.streak, source);
            const int attempts = ArrangeCards::attemptsOfLastDeal();
            // A biased deal may pass at its first attempt, so a single round proves little; at
            // least one retry in the 30 rounds shows that the check ran.
            retried += attempts > 1;
            if (!c.biased) {
                EXPECT_EQ(attempts, 1);
            } else if (attempts <= ArrangeCards::MaxCheckedDeals) {
                EXPECT_TRUE(favoursTheDealer(deal));
            }
        }
        if (c.biased) {
            EXPECT_GT(retried, 0);
        }
    }
}

TEST_F(DealingPolicy, withTheBiasOnReturnsOnlyDealsTheDealerWinsAgainstAStrongHand) {
    ScriptedRandom source(2024);
    source.forcedFloat = 5.0f;
    for (int round = 0; round < 200; ++round) {
        const CardList deal = ArrangeCards::getBiasedValue(0, source);
        // This stops the test at once, because the helpers below read ten cards through a bare
        // pointer.
        ASSERT_EQ(deal.size(), 10u);
        EXPECT_EQ(faces(deal).size(), 10u) << "ten different cards";
        // Past the limit the deal comes back unchecked, so it may favour either side.
        if (ArrangeCards::attemptsOfLastDeal() > ArrangeCards::MaxCheckedDeals) continue;
        EXPECT_TRUE(favoursTheDealer(deal));
        EXPECT_TRUE(Rules::DealerQualify(dealerOf(deal)));
    }
}

TEST_F(DealingPolicy, usesThe201stDealUntestedWhenNoDealPasses) {
    // An unshuffled deck deals the player a straight flush, too strong for the check, every time.
    ScriptedRandom source(0);
    source.forcedFloat = 5.0f;
    source.lowestWholeNumbers = true;
    const CardList deal = ArrangeCards::getBiasedValue(0, source);
    // Every checked deal fails, and the one after them is returned as it is. It still holds ten
    // different cards.
    EXPECT_EQ(ArrangeCards::attemptsOfLastDeal(), ArrangeCards::MaxCheckedDeals + 1);
    EXPECT_EQ(faces(deal).size(), 10u);
    EXPECT_FALSE(favoursTheDealer(deal));
}

TEST_F(DealingPolicy, drawsEachSlotUnlikeItsLastValueSoSlotZeroAlternates) {
    ScriptedRandom source(9);
    source.forcedFloat = 0.0f;
    // Starting from zeros means the first round also expects every slot to differ from 0.
    std::array<int, 6> previous{};
    for (int round = 0; round < 40; ++round) {
        const CardList deal = ArrangeCards::getBiasedValue(0, source);
        EXPECT_EQ(ArrangeCards::checkIfSame, ArrangeCards::no);
        for (std::size_t k = 0; k < 6; ++k) EXPECT_NE(ArrangeCards::no[k], previous[k]) << "slot " << k;
        // The first round has no earlier deal to alternate with; 13 - 0 would ask for 13.
        if (round > 0) {
            EXPECT_EQ(ArrangeCards::no[0], 13 - previous[0]) << "6 then 7 then 6";
        }
        previous = ArrangeCards::no;
        EXPECT_EQ(faces(deal).size(), 10u);
    }
}

TEST_F(DealingPolicy, dealsTheSameFromTheGamesGeneratorAsFromTheSameDrawsThroughTheInterface) {
    SeededRandom direct(31);
    std::vector<CardList> deals;
    std::vector<int> attempts;
    for (int round = 0; round < 20; ++round) {
        // Streaks run from 0 to 3 and the floats come from the seed, so the bias is not pinned to
        // one setting.
        deals.push_back(ArrangeCards::getBiasedValue(round % 4, direct));
        attempts.push_back(ArrangeCards::attemptsOfLastDeal());
    }
    // The second run has to start from the same static state as the first, since each slot avoids
    // its last value.
    testsupport::ResetSystemState();
    ScriptedRandom forwarded(31); // passes every draw on to SeededRandom(31)
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(ArrangeCards::getBiasedValue(round % 4, forwarded), deals[static_cast<std::size_t>(round)]);
        EXPECT_EQ(ArrangeCards::attemptsOfLastDeal(), attempts[static_cast<std::size_t>(round)]);
    }
}

TEST_F(DealingPolicy, dealsTheRecordedCardsForASeedAndLeavesTheGeneratorWhereItWas) {
    // Recorded from the deal as it draws now: a faster deal must make the same draws, so the
    // same seed replays the same table.
    struct Recorded {
        int attempts;
        const char* pictures; // the player's five, then the dealer's
    };
    const Recorded recorded[] = {
        {201, "c3 h6 c10 s8 d4 d11 d5 h11 h4 d3"},   {162, "c4 c12 h6 c10 c11 s9 s6 c9 d9 h1"},
        {20, "c12 c6 d6 d13 d12 h3 c10 c11 h8 d9"},  {143, "c6 s11 h6 h11 h10 c10 d6 s5 d4 c7"},
        {136, "s6 s1 s2 d8 s13 s7 d7 h7 s11 c1"},    {26, "c2 h8 d8 s4 c4 d10 c10 s10 s1 s12"},
    };
    // One generator serves all six rows, so their order matters: each row starts where the draws
    // of the one before ended.
    SeededRandom random(4242);
    for (const Recorded& deal : recorded) {
        // With a streak of 3 any draw above 0 turns the bias on, hence the many attempts; 201
        // marks a deal taken after every check failed.
        const CardList cards = ArrangeCards::getBiasedValue(3, random);
        std::string pictures;
        for (const auto& card : cards) pictures += (pictures.empty() ? "" : " ") + card.image.str();
        EXPECT_EQ(pictures, deal.pictures);
        EXPECT_EQ(ArrangeCards::attemptsOfLastDeal(), deal.attempts);
    }
    // One more draw probes the generator's position, which equal cards alone would not reveal.
    EXPECT_EQ(random.Range(0, 1000000), 438228) << "the caller's generator moved on by exactly the deal's draws";
}
