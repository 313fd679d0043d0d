// What the table feeds into the dealing policy and the reward milestones: the winning streak,
// the chips counted towards the bet milestone, the first winning hands.
#include "table/TableFixture.h"

#include "cards/ArrangeCards.h"
#include "cards/Rules.h"
#include "cards/Scoring.h"
#include "cards/SeededRandom.h"

namespace tabletest {
namespace {

class StreakAndMilestoneCounters : public TableFixture {
protected:
    // Plays one forced round to its end with a Play of one Ante, recording the streak the deal asked with.
    void playRound(std::string_view player, std::string_view dealer) {
        const Custom::CardList cards = deal(player, dealer);
        table->cardSource = [this, cards](int streak) {
            streaks.push_back(streak);
            return cards;
        };
        betAndDeal({"AnteBox"});
        decideAndSettle("bet1");
        press("Clear");
        ASSERT_TRUE(waitFor("Deal", 5));
    }

    std::vector<int> streaks;
};

// The share of deals, at this streak, that give the player a strong hand the dealer beats.
double dealerFavouringShare(int streak, int deals) {
    Custom::SeededRandom source(4242);
    int favouring = 0;
    for (int i = 0; i < deals; ++i) {
        const Custom::CardList cards = Custom::ArrangeCards::getBiasedValue(streak, source);
        const Custom::Hand player(cards.data(), 5), dealer(cards.data() + 5, 5);
        const int points = Custom::Scoring::CalculatePoints(player);
        if (points >= 3 && points <= 9 && Custom::Rules::CalculateScoreBankervsPlayer(dealer, player) == 0) ++favouring;
    }
    return static_cast<double>(favouring) / deals;
}

TEST_F(StreakAndMilestoneCounters, TwoWinsInARowMakeAStreakOfTwoThatTheNextDealUsesAtItsHigherRate) {
    openTable(0, 100000);
    playRound("Ah 9h 7h 4h 2s", "Kd Qs 9c 5c 3d"); // a flush beats King-high
    playRound("9h 8s 7d 6c 2h", "Kd Ks 8c 4h 3c"); // a straight beats Kings
    playRound("5h 5s 9d 7c 2h", "Kd Ks 8s 6h 3c"); // the dealer wins: the streak ends
    EXPECT_EQ(streaks, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(LocalPlayer::Lastplayerwin, 0);

    // The policy applies to 40 % of deals at no streak, 60 % at one, 80 % at two. About one biased
    // deal in twelve finds no favouring deal among its 200 tries, and a plain deal seldom favours
    // the dealer, so the shares come out near 37 %, 56 % and 72 %.
    const double atTwo = dealerFavouringShare(streaks[2], 3000);
    EXPECT_GT(atTwo, 0.67);
    EXPECT_LT(atTwo, 0.77);
    EXPECT_GT(atTwo - dealerFavouringShare(1, 3000), 0.1);
}

TEST_F(StreakAndMilestoneCounters, AStraightWonAgainstAQualifyingDealerMarksTheFirstStraightAlone) {
    openTable(0, 1000);
    playRound("9h 8s 7d 6c 2h", "Kd Ks 8c 4h 3c");
    const auto& facts = GameRewards::RewardsTaskVariable;
    EXPECT_TRUE(facts.FirstStraight);
    EXPECT_FALSE(facts.FirstFlush);
    EXPECT_FALSE(facts.FirstThreeKind);
    EXPECT_FALSE(facts.FirstStraightFlush);
}

TEST_F(StreakAndMilestoneCounters, EveryChipCountsTwiceItsStakeTowardsTheBetMilestone) {
    openTable(0, 1000);
    press("chip777"); // 50 at table 0, staked on the Ante and again on the Super Bonus
    press("AnteBox");
    EXPECT_EQ(balance(), 900);
    EXPECT_EQ(GameRewards::RewardsTaskVariable.Bet, 200);
    press("QueensUp");
    EXPECT_EQ(balance(), 850);
    EXPECT_EQ(GameRewards::RewardsTaskVariable.Bet, 300);
    press("Undo");
    EXPECT_EQ(GameRewards::RewardsTaskVariable.Bet, 300) << "an undo gives the chips back but not the count";
}

} // namespace
} // namespace tabletest
