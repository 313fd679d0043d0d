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
#include <set>

using namespace Custom;
using cardtest::ScriptedRandom;

namespace {

class DealingPolicy : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetSystemState(); }
    void TearDown() override { testsupport::ResetSystemState(); }
};

Hand playerOf(const CardList& deal) { return Hand(deal.data(), 5); }
Hand dealerOf(const CardList& deal) { return Hand(deal.data() + 5, 5); }

bool favoursTheDealer(const CardList& deal) {
    const int points = Scoring::CalculatePoints(playerOf(deal));
    return points >= 3 && points <= 9 && Rules::CalculateScoreBankervsPlayer(dealerOf(deal), playerOf(deal)) == 0;
}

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
    EXPECT_EQ(source.floatDraws, 1);

    // Seed 77 deals this, whatever the way it is computed: a reported deal replays exactly.
    EXPECT_EQ(deal, cardtest::hand("Js 6s 2h 2c 2d  Kh 9h Ah Ks Ad"));
    EXPECT_EQ(ArrangeCards::no, (std::array<int, 6>{6, 9, 14, 35, 39, 45}));
}

TEST_F(DealingPolicy, appliesTheBiasWhenTheDrawPlusTheStreakExceedsThree) {
    struct Case {
        float draw;
        int streak;
        bool biased;
    };
    for (const Case& c : {Case{3.0f, 0, false}, Case{3.01f, 0, true}, Case{1.0f, 2, false}, Case{1.01f, 2, true},
                          Case{0.0f, 3, false}, Case{0.01f, 3, true}, Case{5.0f, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.draw) + " + " + std::to_string(c.streak));
        ScriptedRandom source(5);
        source.forcedFloat = c.draw;
        int retried = 0;
        for (int round = 0; round < 30; ++round) {
            const CardList deal = ArrangeCards::getBiasedValue(c.streak, source);
            const int attempts = ArrangeCards::attemptsOfLastDeal();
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
        ASSERT_EQ(deal.size(), 10u);
        EXPECT_EQ(faces(deal).size(), 10u) << "ten different cards";
        if (ArrangeCards::attemptsOfLastDeal() > ArrangeCards::MaxCheckedDeals) continue;
        EXPECT_TRUE(favoursTheDealer(deal));
        EXPECT_TRUE(Rules::DealerQualify(dealerOf(deal)));
    }
}

TEST_F(DealingPolicy, usesThe201stDealUntestedWhenNoDealPasses) {
    // An unshuffled deck deals the player four spades and the dealer a pair, every time.
    ScriptedRandom source(0);
    source.forcedFloat = 5.0f;
    source.lowestWholeNumbers = true;
    const CardList deal = ArrangeCards::getBiasedValue(0, source);
    EXPECT_EQ(ArrangeCards::attemptsOfLastDeal(), ArrangeCards::MaxCheckedDeals + 1);
    EXPECT_EQ(faces(deal).size(), 10u);
    EXPECT_FALSE(favoursTheDealer(deal));
}

TEST_F(DealingPolicy, drawsEachSlotUnlikeItsLastValueSoSlotZeroAlternates) {
    ScriptedRandom source(9);
    source.forcedFloat = 0.0f;
    std::array<int, 6> previous{};
    for (int round = 0; round < 40; ++round) {
        const CardList deal = ArrangeCards::getBiasedValue(0, source);
        EXPECT_EQ(ArrangeCards::checkIfSame, ArrangeCards::no);
        for (std::size_t k = 0; k < 6; ++k) EXPECT_NE(ArrangeCards::no[k], previous[k]) << "slot " << k;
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
        deals.push_back(ArrangeCards::getBiasedValue(round % 4, direct));
        attempts.push_back(ArrangeCards::attemptsOfLastDeal());
    }
    ArrangeCards::Reset();
    ScriptedRandom forwarded(31); // passes every draw on to SeededRandom(31)
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(ArrangeCards::getBiasedValue(round % 4, forwarded), deals[static_cast<std::size_t>(round)]);
        EXPECT_EQ(ArrangeCards::attemptsOfLastDeal(), attempts[static_cast<std::size_t>(round)]);
    }
}

TEST_F(DealingPolicy, dealsTheRecordedCardsForASeedAndLeavesTheGeneratorWhereItWas) {
    // Recorded from the deal as first written, step by step on card values: a faster deal
    // must make the same draws, so the same seed replays the same table.
    struct Recorded {
        int attempts;
        const char* pictures; // the player's five, then the dealer's
    };
    const Recorded recorded[] = {
        {7, "h3 c5 c4 s6 c11 s11 h8 c7 d5 d6"},      {201, "s13 c11 c10 h1 c6 h12 s1 s10 c8 h13"},
        {7, "h7 h9 c6 h2 h8 s9 c5 s1 s10 s3"},       {21, "d4 h3 c4 c3 c5 s9 h12 s7 s8 c6"},
        {63, "c6 h8 c9 s8 h6 s6 s4 c5 h3 s3"},       {41, "s8 d3 c3 s11 h8 h10 d10 c7 h7 d13"},
    };
    SeededRandom random(4242);
    for (const Recorded& deal : recorded) {
        const CardList cards = ArrangeCards::getBiasedValue(3, random);
        std::string pictures;
        for (const auto& card : cards) pictures += (pictures.empty() ? "" : " ") + card.image.str();
        EXPECT_EQ(pictures, deal.pictures);
        EXPECT_EQ(ArrangeCards::attemptsOfLastDeal(), deal.attempts);
    }
    EXPECT_EQ(random.Range(0, 1000000), 395022) << "the caller's generator moved on by exactly the deal's draws";
}
