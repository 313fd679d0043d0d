// The fast evaluator against the step-by-step rules: every five-card hand, then showdowns on
// a large seeded sample, then the inputs the fast path hands back to the step-by-step rules.
#include "cards/ArrangeCards.h"
#include "cards/CSharpExtensions.h"
#include "cards/EveryHand.h"
#include "cards/HandStrength.h"
#include "cards/ReferenceRules.h"
#include "cards/Rules.h"
#include "cards/Scoring.h"
#include "cards/SeededRandom.h"

#include "CardText.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

using namespace Custom;
using Model::Cards;

namespace {

// Names the cards by their pictures, so a mismatch among millions of hands can be rebuilt by hand.
std::string describe(Hand hand) {
    std::ostringstream text;
    for (const auto& c : hand) text << c.image.view() << ' ';
    return text.str();
}

// Puts the first rank in the highest four bits, so comparing two keys as numbers compares rank by
// rank: 14, 13, 9, 6, 2 becomes 0xED962. A rank must stay within 0 to 15 or it spills into its
// neighbour.
std::uint32_t packRanks(const std::array<int, 5>& ranks) {
    std::uint32_t key = 0;
    for (std::size_t i = 0; i < ranks.size(); ++i) key |= static_cast<std::uint32_t>(ranks[i]) << (16 - 4 * i);
    return key;
}

} // namespace

// Reads exactly five cards, so a shorter hand must not be passed.
std::array<CardId, 5> idsOf(Hand hand) {
    std::array<CardId, 5> ids{};
    for (std::size_t i = 0; i < 5; ++i) ids[i] = static_cast<CardId>(hand[i].faceIndex());
    return ids;
}

// The qualification as written: a pair or better, or any King or Ace.
bool qualifiesStepByStep(Hand hand) {
    // High card scores 0 and the categories from a pair up score more, so this one test covers
    // them all.
    if (ReferenceRules::CalculatePoints(hand) > 0) return true;
    for (const auto& card : hand)
        if (card.index >= 13) return true;
    return false;
}

TEST(FastEvaluation, agreesWithTheStepByStepRulesOnEveryFiveCardHand) {
    long hands = 0;
    // Mismatches are counted instead of expected one by one: a single wrong rule could fail on
    // thousands of hands and bury the first example.
    long mismatches = 0;
    std::string firstMismatch;
    ForEveryHand([&](Hand hand) {
        ++hands;
        // The step-by-step tests run once per hand, and the category and side-bet points are all
        // derived from that one result, which keeps the full sweep affordable.
        const auto tests = ReferenceRules::RunTests(hand);
        const int points = ReferenceRules::PointsOf(tests);
        const std::uint32_t strength = HandStrength::Of(hand);
        const auto ids = idsOf(hand);
        const bool qualifies = qualifiesStepByStep(hand);
        bool same = Scoring::CalculatePoints(hand) == points && HandStrength::CategoryOf(strength) == points &&
                    HandStrength::Of(FiveIds(ids)) == strength && Scoring::CalculatePoints(FiveIds(ids)) == points &&
                    Scoring::CalculateQueensPoints(hand) == ReferenceRules::QueensPointsOf(tests) &&
                    Scoring::CalculateSuperPoints(hand) == ReferenceRules::SuperPointsOf(tests) &&
                    Scoring::CalculateBEt3Points(hand) == ReferenceRules::BEt3PointsOf(tests) &&
                    Rules::DealerQualify(hand) == qualifies && Rules::DealerQualify(FiveIds(ids)) == qualifies;
        // The low 20 bits of a strength hold the five compared ranks, four bits each. They are
        // compared only once the scores agree, since which ranks count depends on the category.
        if (same) same = (strength & 0xFFFFFu) == packRanks(ReferenceRules::ComparedRanks(hand, points));
        // The increment happens on each mismatch, but only the first finds the old count at 0 and
        // is described.
        if (!same && mismatches++ == 0) firstMismatch = describe(hand);
    });
    // 52 choose 5 is 2,598,960; another total would mean hands were skipped or repeated.
    EXPECT_EQ(hands, 2598960);
    EXPECT_EQ(mismatches, 0) << "first: " << firstMismatch;
}

TEST(FastEvaluation, decidesSeededSampleShowdownsAsTheStepByStepRulesDo) {
    SeededRandom random(20240611);
    // The deck is not renewed between rounds: each shuffle starts from the order the last one
    // left, so a round depends on those before it.
    CardList deck = ArrangeCards::initCards();
    long mismatches = 0;
    std::string firstMismatch;
    std::array<long, 3> results{};
    for (int round = 0; round < 150000; ++round) {
        // Half the rounds deal both hands from one deck; the other half draw them from two
        // decks, so equal ranks and even equal hands meet as well.
        CSharpExtensions::Shuffle2(deck, random);
        const Hand dealer(deck.data(), 5);
        // Declared outside the block because player is built from its pointer and is still read
        // after the block ends.
        CardList otherDeck;
        Hand player(deck.data() + 5, 5);
        if (round % 2 == 1) {
            otherDeck = ArrangeCards::initCards();
            CSharpExtensions::Shuffle2(otherDeck, random);
            player = Hand(otherDeck.data(), 5);
        }
        const int expected = ReferenceRules::CalculateScoreBankervsPlayer(dealer, player);
        const int actual = Rules::CalculateScoreBankervsPlayer(dealer, player);
        const auto dealerIds = idsOf(dealer), playerIds = idsOf(player);
        const int fromIds = Rules::CalculateScoreBankervsPlayer(FiveIds(dealerIds), FiveIds(playerIds));
        // The range check guards the array index, since a showdown can also return -1 for no
        // result.
        if (expected >= 0 && expected <= 2) ++results[static_cast<std::size_t>(expected)];
        if ((actual != expected || fromIds != expected) && mismatches++ == 0) firstMismatch = describe(dealer) + "vs " + describe(player);
    }
    EXPECT_EQ(mismatches, 0) << "first: " << firstMismatch;
    // Without ties, the path for equal strengths would go untested.
    EXPECT_GT(results[2], 0) << "the sample should hold ties";
}

// Each hand here breaks a condition of the fast path: a repeated card, a rank outside 2 to 14, a
// suit outside 0 to 3, or a count other than five. HandStrength::Of answers None for them, and the
// public rules must still match the step-by-step ones.
TEST(FastEvaluation, leavesRepeatedOddAndShortHandsToTheStepByStepRules) {
    const std::vector<CardList> hands{
        {cardtest::card("9s"), cardtest::card("9s"), cardtest::card("8s"), cardtest::card("7s"), cardtest::card("2s")},
        {cardtest::card("As"), cardtest::card("As"), cardtest::card("As"), cardtest::card("As"), cardtest::card("Ks")},
        {Cards(15, "x", 0), Cards(15, "x", 1), Cards(3, "s3", 0), Cards(4, "s4", 0), Cards(5, "s5", 0)},
        {Cards(9, "s9", 7), Cards(8, "s8", 7), Cards(7, "s7", 7), Cards(6, "s6", 7), Cards(2, "s2", 1)},
        cardtest::hand("As Ad Ah Ac"),
        cardtest::hand("Ks Kd Kh 2c 2s 3d"),
        {Cards(1, "x", 0), Cards(14, "s1", 0), Cards(13, "s13", 0), Cards(12, "s12", 0), Cards(11, "s11", -1)},
        {Cards(15, "x", 2), Cards(14, "s1", 0), Cards(13, "s13", 0), Cards(12, "s12", 0), Cards(11, "s11", 0)},
    };
    for (const auto& hand : hands) {
        SCOPED_TRACE(describe(hand));
        EXPECT_EQ(Scoring::CalculatePoints(hand), ReferenceRules::CalculatePoints(hand));
        EXPECT_EQ(Scoring::CalculateQueensPoints(hand), ReferenceRules::CalculateQueensPoints(hand));
        EXPECT_EQ(Scoring::CalculateSuperPoints(hand), ReferenceRules::CalculateSuperPoints(hand));
        EXPECT_EQ(HandStrength::Of(hand), HandStrength::None);
        EXPECT_EQ(Rules::DealerQualify(hand), qualifiesStepByStep(hand));
        // Each hand also meets itself, so the eight hands give 64 showdowns, some between hands of
        // different sizes.
        for (const auto& other : hands)
            EXPECT_EQ(Rules::CalculateScoreBankervsPlayer(hand, other), ReferenceRules::CalculateScoreBankervsPlayer(hand, other));
    }
    EXPECT_EQ(ReferenceRules::CalculatePoints(hands[0]), Scoring::FLUSH) << "a repeated card still counts as a card";
    // These are four Aces, which score 51 when a fifth card joins them.
    EXPECT_EQ(Scoring::CalculatePoints(hands[4]), 0) << "four cards hold no category";
    // Both sides hold the same three ranks, yet the answer is -1, not the 2 of a tie.
    EXPECT_EQ(Rules::CalculateScoreBankervsPlayer(cardtest::hand("As Kd 9h"), cardtest::hand("Ah Ks 9c")), -1);
}
