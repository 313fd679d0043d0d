// The timed bonuses' rules: amounts by the stored level, when each is due, the wheel's motion
// and segment, and what a pay-out leaves after a restart.
#include "profile/ProfileFixture.h"

#include "platform/engine/Element.h"
#include "profile/BonusPayout.h"
#include "profile/BonusTables.h"
#include "profile/GameRewards.h"
#include "profile/SpinWheelTurns.h"
#include "profile/TimedBonus.h"

#include "cards/Random.h"
#include "platform/LocalDateTime.h"

#include <array>
#include <chrono>
#include <cmath>
#include <set>
#include <vector>

namespace {

using namespace std::chrono_literals;
using TimedBonusTest = ProfileFixture;

// Collects what the nine possible draws pay for the stored level's range. FixedRandom returns the
// draw number itself, so each entry of the row is picked in turn without chance, and the set sorts
// the amounts for comparison.
std::set<std::int64_t> everySlotAmount() {
    std::set<std::int64_t> amounts;
    const auto& row = BonusTables::SlotBonusRow(BonusTables::CurrentRange());
    for (int draw = 0; draw < 9; ++draw) {
        FixedRandom random(draw);
        amounts.insert(BonusTables::DrawSlotAmount(row, random));
    }
    return amounts;
}

// Both ends are included, so steps(2000, 10000, 1000) holds nine amounts. The step must be
// positive, or the loop would not reach its end.
std::set<std::int64_t> steps(std::int64_t from, std::int64_t to, std::int64_t by) {
    std::set<std::int64_t> out;
    for (std::int64_t v = from; v <= to; v += by) out.insert(v);
    return out;
}

// The amounts follow the level in the store, so a level held only in memory must not change the
// pay-out. Stored level 2 draws from the lowest range although LocalPlayer already says 15.
TEST_F(TimedBonusTest, SlotAmountsComeFromTheStoredLevelNotTheUnsavedOne) {
    store->SetString("_level", "2");
    LocalPlayer::level = 15; // a level-up not saved yet
    EXPECT_EQ(everySlotAmount(), steps(2000, 10000, 1000));

    store->SetString("_level", "15");
    EXPECT_EQ(everySlotAmount(), (std::set<std::int64_t>{12000, 20000, 30000, 36000, 40000, 50000, 60000, 80000, 100000}));
}

TEST_F(TimedBonusTest, LevelRangesHaveTheirBoundsAndAnUnreadableLevelIsLevelOne) {
    // The lower bounds of the six ranges are 1, 3, 5, 8, 12 and 15. Levels below 1 and text that
    // is not a number fall into range 1, and a number too large for 32 bits still lands in range
    // 6.
    const std::vector<std::pair<const char*, int>> cases{
        {"-4", 1}, {"1", 1}, {"2", 1}, {"3", 2}, {"4", 2}, {"5", 3}, {"7", 3}, {"8", 4}, {"11", 4},
        {"12", 5}, {"14", 5}, {"15", 6}, {"99999999999", 6}, {"ten", 1}};
    for (const auto& [stored, range] : cases) {
        store->SetString("_level", stored);
        EXPECT_EQ(BonusTables::CurrentRange(), range) << stored;
    }
    // A missing level counts as level one, just like an unreadable one.
    store->DeleteKey("_level");
    EXPECT_EQ(BonusTables::CurrentRange(), 1);
    EXPECT_EQ(BonusTables::SpinWheelRow(6)[8], 150000);
}

// A bonus is due when its last time plus the wait is strictly earlier than now. The test looks
// just before, at and just after that moment.
TEST_F(TimedBonusTest, EachBonusIsDueOnlyOnceItsWaitHasFullyPassed) {
    LocalPlayer::lastBounsTime = "2024-03-09 14:30:00"; // an hour ago
    EXPECT_FALSE(TimedBonus::IsSlotBonusReady(now));
    // The last bonus at 14:30 plus two hours is 16:30, one hour after the fixture's 15:30.
    EXPECT_EQ(TimedBonus::CountdownText(TimedBonus::Remaining(LocalPlayer::lastBounsTime, 2, now)), "01:00:00");
    EXPECT_FALSE(TimedBonus::IsSlotBonusReady(now + 1h)) << "exactly two hours is not yet earlier than now";
    EXPECT_TRUE(TimedBonus::IsSlotBonusReady(now + 1h + 1s));
    // At 17:30 the wait ended an hour ago, and the remaining time stops at zero instead of going
    // negative.
    EXPECT_EQ(TimedBonus::Remaining(LocalPlayer::lastBounsTime, 2, now + 2h), 0s);
    EXPECT_EQ(TimedBonus::CountdownText(1h + 59min + 7s), "01:59:07");

    // The 24 hours end at 15:30:01 today, one second after now, so two seconds later the wheel is
    // due.
    LocalPlayer::SpinWheelTime = "2024-03-08 15:30:01";
    EXPECT_FALSE(TimedBonus::IsSpinWheelDue(now));
    EXPECT_TRUE(TimedBonus::IsSpinWheelDue(now + 2s));

    LocalPlayer::MystryTime = "2024-03-09 11:30:00";
    // Four hours have passed since the last gift, which is short of 4.5 hours but more than 3.9.
    EXPECT_FALSE(TimedBonus::IsMysteryGiftDue(now, 4.5f));
    EXPECT_TRUE(TimedBonus::IsMysteryGiftDue(now, 3.9f));

    // A fresh record's defaults make all three available at the first look.
    LocalPlayer::LoadLocalPlayer();
    EXPECT_TRUE(TimedBonus::IsSlotBonusReady(now));
    EXPECT_TRUE(TimedBonus::IsSpinWheelDue(now));
    EXPECT_TRUE(TimedBonus::IsMysteryGiftDue(now, 11.5f));
}

// Every step of one spin, grouped by phase.
struct SpinWalk {
    // Indexed directly by the phase number, 1 to 4, so slot 0 is not used by the checks.
    int degrees[5]{};
    int steps[5]{};
    std::set<std::string> clips[5];
};

// Takes steps until Next returns nothing, which marks the end of the spin, and adds up the angle,
// step count and sounds of each phase.
SpinWalk walk(int randomVal) {
    SpinWalk w;
    SpinWheelTurns turns(randomVal);
    // The limit turns a spin that would never finish into a failed test instead of a hanging one.
    for (int guard = 0; guard < 1000; ++guard) {
        auto step = turns.Next();
        if (!step) return w;
        w.degrees[step->phase] += step->angle;
        w.steps[step->phase] += 1;
        w.clips[step->phase].insert(step->clip);
        EXPECT_GT(step->wait, 0.0);
    }
    ADD_FAILURE() << "the spin never ended";
    return w;
}

TEST_F(TimedBonusTest, TheWheelTurnsWholeSegmentsInFourSlowingPhases) {
    // With 15 turns the first phase makes 15 steps of 30 degrees and the second 30 steps of 15
    // degrees. Both cover 450 degrees, the second in smaller steps.
    const SpinWalk fifteen = walk(15);
    EXPECT_EQ(fifteen.degrees[1], 450);
    EXPECT_EQ(fifteen.steps[1], 15);
    EXPECT_EQ(fifteen.degrees[2], 450);
    EXPECT_EQ(fifteen.steps[2], 30);
    EXPECT_EQ(fifteen.clips[1], std::set<std::string>{"spinwheelfast"});
    EXPECT_EQ(fifteen.clips[3], std::set<std::string>{"spinwheelmid"});
    EXPECT_EQ(fifteen.clips[4], std::set<std::string>{"spinwheelslow"});

    // Runs through each turn count the wheel can draw. Phase 3 must cover a whole number of
    // 30-degree segments, or the wheel would stop between two of them.
    for (int randomVal = SpinWheelTurns::MinTurns; randomVal < SpinWheelTurns::MaxTurnsExclusive; ++randomVal) {
        const SpinWalk w = walk(randomVal);
        EXPECT_EQ(w.degrees[4], 30) << "phase 4 is one turn of six 5-degree steps, for " << randomVal;
        EXPECT_EQ(w.steps[4], 6);
        EXPECT_EQ(w.degrees[3] % 30, 0) << randomVal;
        EXPECT_GT(w.degrees[3], 0) << randomVal;
    }
}

TEST_F(TimedBonusTest, TheSpinSlowsDownAsItGoes) {
    SpinWheelTurns turns(20);
    // A negative value marks that no step has been seen yet; real waits are positive.
    double firstWait = -1, lastWait = 0;
    int lastPhase = 0;
    for (int guard = 0; guard < 1000; ++guard) {
        auto step = turns.Next();
        if (!step) break;
        if (firstWait < 0) firstWait = step->wait;
        lastWait = step->wait;
        lastPhase = step->phase;
    }
    EXPECT_DOUBLE_EQ(firstWait, 0.001);
    EXPECT_DOUBLE_EQ(lastWait, 0.2);
    EXPECT_EQ(lastPhase, 4);
    // The turn counter runs down during the spin, so the 20 turns given at the start are used up
    // at the end.
    EXPECT_EQ(turns.RandomVal(), 0);
}

TEST_F(TimedBonusTest, RoundingIsExactWithHalvesToEven) {
    const std::vector<std::tuple<int, int, int, int>> cases{
        {15, 3, 10, 4},   // 4.5
        {25, 3, 10, 8},   // 7.5
        {15, 5, 10, 8},   // 7.5
        {14, 5, 10, 7},
        {10, 85, 100, 8}, // 8.5
        {30, 85, 100, 26}, // 25.5
        {16, 4, 10, 6},   // 6.4
    };
    for (const auto& [value, num, den, expected] : cases)
        EXPECT_EQ(SpinWheelTurns::RoundHalfEven(value, num, den), expected) << value << " x " << num << "/" << den;
}

TEST_F(TimedBonusTest, TheSegmentIsReadFromTheRoundedAngle) {
    // A segment is 30 degrees wide and the angle is rounded before it is divided, so 29.8 counts
    // as 30 and gives segment 1. Rounding 359.7 gives 360, which wraps to 0; 780 wraps to 60, and
    // -30 to 330.
    const std::vector<std::pair<double, int>> cases{
        {0, 0}, {30, 1}, {330, 11}, {360, 0}, {359.7, 0}, {720 + 60, 2}, {-30, 11}, {29.8, 1}};
    for (const auto& [angle, segment] : cases) EXPECT_EQ(SpinWheelTurns::SegmentOfAngle(angle), segment) << angle;
}

// Spins drawn as the wheel draws them, one after the other from where the last one stopped:
// each lands on its drawn segment, and each segment's share is its stated chance.
TEST_F(TimedBonusTest, EverySegmentComesUpAtItsStatedOddsOverManySpins) {
    // A fixed seed makes the same 24000 spins on each run, so the result cannot change from one
    // run to the next.
    Custom::Random::Seed(2027);
    constexpr int Spins = 24000;
    std::array<int, SpinWheelTurns::Segments> landed{};
    // Carried from spin to spin, because the extra turns needed depend on where the wheel stands
    // when the next spin starts.
    double angle = 0;
    for (int spin = 0; spin < Spins; ++spin) {
        const int randomVal = Custom::Random::Range(SpinWheelTurns::MinTurns, SpinWheelTurns::MaxTurnsExclusive);
        const int drawn = Custom::Random::Range(0, SpinWheelTurns::Segments);
        // The drawn segment decides the result; the extra turns are worked out from the current
        // angle so that the motion ends exactly there.
        SpinWheelTurns turns(randomVal, SpinWheelTurns::ExtraTurnsToLand(angle, randomVal, drawn));
        while (auto step = turns.Next()) angle = std::fmod(angle + step->angle, 360.0);
        const int segment = SpinWheelTurns::SegmentOfAngle(angle);
        // Stopping at the first mismatch also keeps the index below in range, since the segment
        // then equals a drawn one.
        ASSERT_EQ(segment, drawn) << "spin " << spin;
        ++landed[static_cast<std::size_t>(segment)];
    }
    const double expected = Spins * SpinWheelTurns::SegmentChance;
    // This is the standard deviation of a count of independent draws. With twelve equal segments
    // the expected count is 2000, sigma is about 43, and the allowed difference of five sigma is
    // about 214.
    const double sigma = std::sqrt(expected * (1 - SpinWheelTurns::SegmentChance));
    for (int segment = 0; segment < SpinWheelTurns::Segments; ++segment)
        EXPECT_NEAR(landed[static_cast<std::size_t>(segment)], expected, 5 * sigma) << "segment " << segment;
}

TEST_F(TimedBonusTest, ATakenBonusSaysWhenItIsBackInLocalTime) {
    const auto at = [](const char* text) { return *platform::LocalDateTime::Parse(text); };
    struct Case { const char* due; const char* text; };
    // A time at or before now reads NOW, and after that the calendar day chooses the wording, so
    // midnight is already TOMORROW. Minutes are rounded up, 18:00:01 to 18:01, so the text does
    // not name a minute in which the bonus is still closed.
    for (const Case c : {Case{"2024-03-09 15:30:00", "NOW"}, Case{"2024-03-09 10:00:00", "NOW"},
                         Case{"2024-03-09 18:00:00", "AT 18:00"}, Case{"2024-03-09 18:00:01", "AT 18:01"},
                         Case{"2024-03-10 10:00:00", "TOMORROW 10:00"}, Case{"2024-03-10 00:00:00", "TOMORROW 00:00"},
                         Case{"2024-03-11 09:00:00", "ON 2024-03-11 09:00"}}) {
        EXPECT_EQ(TimedBonus::WhenBackText(at(c.due), now), c.text) << c.due;
    }
    // The wheel is back 24 hours after its last spin, so 10:00 today gives 10:00 tomorrow.
    LocalPlayer::SpinWheelTime = "2024-03-09 10:00:00";
    EXPECT_EQ(TimedBonus::WhenBackText(TimedBonus::SpinWheelBackAt(), now), "TOMORROW 10:00");
}

TEST_F(TimedBonusTest, TheChestsWaitIsTheStoredOneOfItsCycleAndDueAtOnceBeforeTheFirst) {
    LocalPlayer::LoadLocalPlayer();
    // The repeated checks would expose a wait drawn anew at each call, since the answer has to
    // stay the same at one moment.
    for (int check = 0; check < 50; ++check) EXPECT_TRUE(TimedBonus::IsMysteryGiftDue(now)) << "a first start offers it";
    LocalPlayer::MystryTime = "2024-03-09 10:30:00"; // five hours ago
    // Six hours from 10:30 end at 16:30, one hour after now, and one second later the gift is due.
    LocalPlayer::MystryWaitHours = 6;
    for (int check = 0; check < 50; ++check) EXPECT_FALSE(TimedBonus::IsMysteryGiftDue(now)) << "never flips";
    EXPECT_TRUE(TimedBonus::IsMysteryGiftDue(now + 1h + 1s));
    // A stored wait that is negative, not a number or far too long is brought into the range from
    // 0 to the maximum. The not-a-number case matters because it fails both comparisons, so a
    // bound check alone would let it through.
    for (const float damaged : {-3.0f, std::nanf(""), 1000.0f}) {
        LocalPlayer::MystryWaitHours = damaged;
        EXPECT_GE(TimedBonus::MysteryWaitHours(), 0) << damaged;
        EXPECT_LE(TimedBonus::MysteryWaitHours(), TimedBonus::MysteryMaxHours) << damaged;
    }
}

// The three pay-outs, each followed by a restart that finds only what was saved.
class BonusRestartTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        store->SetString("_firstTime", "False");
        store->SetString("_balance", "1000");
        // A restart sees only saved values, so the starting balance of 1000 must be saved before
        // the load. The balances expected in the tests below are this amount plus the pay-out.
        store->Save();
        LocalPlayer::LoadLocalPlayer();
        rewardsHost = engine::Element::Create("GameRewards");
        rewardsHost->AddComponent<GameRewards>();
        GameRewards::instance->GetRewardData();
    }
    void restartAndLoad() {
        // The old component goes first and the class-wide values are cleared before the store is
        // reopened. The same steps as in SetUp then rebuild everything, so what the tests read
        // afterwards came through the store.
        rewardsHost.reset();
        GameRewards::Reset();
        restart();
        LocalPlayer::LoadLocalPlayer();
        rewardsHost = engine::Element::Create("GameRewards");
        rewardsHost->AddComponent<GameRewards>();
        GameRewards::instance->GetRewardData();
    }
    std::shared_ptr<engine::Element> rewardsHost;
};

TEST_F(BonusRestartTest, ASlotBonusPaidJustBeforeARestartIsKeptAndNotOfferedAgain) {
    ASSERT_TRUE(TimedBonus::IsSlotBonusReady(now));
    // Neither this call nor the next is followed by a save in the test, so the pay-out itself must
    // store the balance, the roll count and the time before the restart.
    BonusPayout::CountSlotRoll();
    BonusPayout::PaySlotBonus(4000);
    restartAndLoad();
    EXPECT_EQ(LocalPlayer::balance, 5000);
    EXPECT_EQ(GameRewards::RewardsTaskVariable.BonusCount, 1);
    EXPECT_EQ(LocalPlayer::lastBounsTime, "2024-03-09 15:30:00");
    EXPECT_FALSE(TimedBonus::IsSlotBonusReady(now + 1h));
}

TEST_F(BonusRestartTest, ASpinWheelPaidJustBeforeARestartIsKeptAndNotOfferedAgain) {
    BonusPayout::PaySpinWheel(12000);
    restartAndLoad();
    EXPECT_EQ(LocalPlayer::balance, 13000);
    // The time of the spin must survive together with the money; otherwise the restarted game
    // would offer the wheel again at once.
    EXPECT_FALSE(TimedBonus::IsSpinWheelDue(now + 23h));
    EXPECT_TRUE(TimedBonus::IsSpinWheelDue(now + 24h + 1s));
}

TEST_F(BonusRestartTest, AMysteryGiftPaidJustBeforeARestartIsKeptAndCounted) {
    BonusPayout::PayMysteryGift(2000);
    restartAndLoad();
    EXPECT_EQ(LocalPlayer::balance, 3000);
    EXPECT_EQ(GameRewards::RewardsTaskVariable.mysterycount, 1);
    EXPECT_FALSE(TimedBonus::IsMysteryGiftDue(now + 3h, TimedBonus::MysteryMinHours));
    // Read after the restart, so this is the wait stored with the gift and not a new draw.
    const float wait = LocalPlayer::MystryWaitHours;
    EXPECT_GE(wait, TimedBonus::MysteryMinHours) << "the next wait was drawn and stored with the pay-out";
    EXPECT_LE(wait, TimedBonus::MysteryMaxHours);
    // The wait is a fraction of hours, cut here to whole seconds, so two seconds on either side
    // absorb the rounding. A wait of 5.5 hours is 19800 seconds and would be tested at 19798 and
    // 19802.
    EXPECT_FALSE(TimedBonus::IsMysteryGiftDue(now + std::chrono::seconds(static_cast<int>(wait * 3600) - 2)));
    EXPECT_TRUE(TimedBonus::IsMysteryGiftDue(now + std::chrono::seconds(static_cast<int>(wait * 3600) + 2)));
}

} // namespace
