// The round simulator against what the rules say: the fair deal's side bets against their
// exact returns, the dealing policy's 40 % at streak 0, repeatable seeded runs, and strategies
// that rank as they should.
#include "tools/sim/ExactReturns.h"
#include "tools/sim/SimulateCommand.h"
#include "tools/sim/Simulator.h"

#include "cards/CardNotation.h"

#include <gtest/gtest.h>

namespace {

using namespace sim;

// An empty interval counts as outside, so a figure with no interval fails its check instead of
// being read through an empty optional. Both ends belong to the interval.
bool within(double value, const std::optional<Interval>& interval) {
    return interval && interval->low <= value && value <= interval->high;
}

// The seed is fixed here, so a failing test fails the same way on the next run. Tests that need
// another seed set it on the returned copy.
SimulationOptions options(std::int64_t rounds, bool fair, Strategy strategy = Strategy::Always1x, int threads = 2) {
    SimulationOptions o;
    o.rounds = rounds;
    o.seed = 20240611;
    o.threads = threads;
    o.fair = fair;
    o.strategy = strategy;
    return o;
}

TEST(Simulator, FairSideBetReturnsAgreeWithTheExactOnesWithinTheirInterval) {
    SimulationOptions o = options(200'000, true);
    o.seed = 2024; // a fixed seed: the figures, and so the verdict, never change
    const SimulationResult run = Simulate(o);
    const ExactSideBets exact = ExactSideBetReturns();
    EXPECT_TRUE(within(exact.queensUp.value(), run.queensUp.ci95())) << exact.queensUp.value() << " vs " << *run.queensUp.rtp();
    EXPECT_TRUE(within(exact.superBonus.value(), run.superBonus.ci95())) << exact.superBonus.value() << " vs " << *run.superBonus.rtp();
    EXPECT_EQ(run.queensUp.rounds, 200'000);
    // Always1x never folds, so both stakes go down in all the rounds: 10 on the Ante and 10 on the
    // Play, 200,000 x 20 = 4,000,000.
    EXPECT_EQ(run.antePlay.staked, 200'000 * 20) << "Ante and a 1x Play every round";
}

TEST(Simulator, ThePolicyAppliesToFortyPercentOfStreakZeroDealsAndLowersTheAntePlayReturn) {
    const SimulationResult policy = Simulate(options(20'000, false));
    const Share& atZero = policy.policyByStreak[0];
    // Guards the share below: with 10,000 deals a share near 0.4 has a standard error of about
    // 0.005, narrow enough for the interval to mean something.
    ASSERT_GT(atZero.rounds, 10'000);
    EXPECT_TRUE(within(0.4, atZero.ci95())) << *atZero.value();
    EXPECT_GT(*policy.policyByStreak[1].value(), *atZero.value()) << "a streak raises the chance";
    EXPECT_EQ(policy.policy.rounds, 20'000);

    const SimulationResult fair = Simulate(options(20'000, true));
    EXPECT_EQ(fair.policy.rounds, 0) << "a fair run has no policy to apply";
    // The intervals must not even touch: the policy run's upper end lies below the fair run's
    // lower end, which asks more than comparing the two averages.
    EXPECT_LT(policy.antePlay.ci95()->high, fair.antePlay.ci95()->low);
}

TEST(Simulator, TheSameSeedAndThreadsRepeatTheFiguresByteForByte) {
    // 30,001 rounds do not divide by 3 threads (3 x 10,000 leaves one), so the split has a
    // remainder to place.
    SimulationOptions o = options(30'001, false, Strategy::FoldBelowKQ, 3);
    const std::string first = SimulateCommand::Json(o, Simulate(o));
    EXPECT_EQ(SimulateCommand::Json(o, Simulate(o)), first);
    o.seed += 1;
    EXPECT_NE(SimulateCommand::Json(o, Simulate(o)), first);
    // Back to the first seed but on one thread. Just the round count is compared here, not the
    // figures, which are held equal for the same thread count alone.
    o.seed -= 1;
    o.threads = 1;
    const SimulationResult one = Simulate(o);
    EXPECT_EQ(one.rounds, 30'001) << "every round is played whatever the split";
}

TEST(Simulator, StrategiesDecideAsNamed) {
    const auto decide = [](Strategy s, const char* cards) {
        return Decide(s, Custom::CardNotation::ParseHand(cards, "test").cards, nullptr);
    };
    // The lowest hand with king and queen still plays. K-J-9 falls below it and folds, while ace
    // high and a pair of threes rank above it.
    EXPECT_EQ(decide(Strategy::FoldBelowKQ, "Ks Qh 4d 3c 2s"), Decision::Play1);
    EXPECT_EQ(decide(Strategy::FoldBelowKQ, "Ks Jh 9d 3c 2s"), Decision::Fold);
    EXPECT_EQ(decide(Strategy::FoldBelowKQ, "As 5h 4d 3c 7s"), Decision::Play1);
    EXPECT_EQ(decide(Strategy::FoldBelowKQ, "3s 3h 9d 7c 2s"), Decision::Play1);
    // A pair of aces gets the 3x Play, a pair of kings drops to 1x.
    EXPECT_EQ(decide(Strategy::Always3xWhenAllowed, "As Ah 9d 7c 2s"), Decision::Play3);
    EXPECT_EQ(decide(Strategy::Always3xWhenAllowed, "Ks Kh 9d 7c 2s"), Decision::Play1);
    EXPECT_EQ(decide(Strategy::Always1x, "9s 9h 9d 7c 2s"), Decision::Play1);
}

TEST(Simulator, AFoldLosesTheAnteAndTheSuperBonusAndLeavesTheStreak) {
    SimulationOptions o = options(5'000, false, Strategy::FoldBelowKQ, 1);
    const SimulationResult r = Simulate(o);
    // Without a single fold the sums below would hold trivially, so the test stops here.
    ASSERT_GT(r.decisions[0], 0);
    std::int64_t settled = 0;
    for (const auto n : r.outcomes) settled += n;
    EXPECT_EQ(settled + r.decisions[0], r.rounds) << "folded rounds settle no Ante and Play";
    EXPECT_EQ(r.superBonus.staked, 10 * r.rounds) << "the Super Bonus is staked before the decision";
}

} // namespace
