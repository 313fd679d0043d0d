// The in-table statistics panel and the two blink components.
#include "TableFixture.h"

#include "table/BlinkObject.h"
#include "table/Blinkeobject.h"
#include "table/GameStatsPanel.h"

namespace tabletest {
namespace {

class StatsPanel : public TableFixture {
protected:
    // The panel is looked up in the scene on every call, so no pointer to it is kept between
    // openings.
    GameStatsPanel* panel() const { return eng->sceneRoot().GetComponentInChildren<GameStatsPanel>(); }
    std::vector<std::string> shown() const {
        GameStatsPanel* p = panel();
        std::vector<std::string> out;
        // The order is fixed, because the tests compare all seven texts with one list by position.
        for (engine::Text* t : {p->HandsPlayed, p->Playerwins, p->Playerpush, p->Playerfold, p->Playerlose, p->QueensUpPlayed, p->QueensUpWon})
            out.push_back(t->text);
        return out;
    }
};

TEST_F(StatsPanel, ShowsTheTableCountersAndClearsThemOnlyWhenTheResetIsConfirmed) {
    openTable(0, 1000);
    press("QueensUp");
    force("9h 9s 4d 4c 2h", "Ad Kd 8s 6h 3c");
    betAndDeal({"AnteBox"});
    decideAndSettle("Fold");
    wait(2);
    press("stats");
    // One folded hand with a paid Queens Up gives one hand, one fold, one Queens Up played and one
    // won.
    EXPECT_EQ(shown(), (std::vector<std::string>{"1", "0", "0", "1", "0", "1", "1"}));

    press("resetstats");
    EXPECT_EQ(dialogs(), std::vector<std::string>{"Are you sure you want to RESET STATS?"});
    press("no");
    // Answering no must leave both the shown texts and the counters behind them as they were.
    EXPECT_EQ(shown(), (std::vector<std::string>{"1", "0", "0", "1", "0", "1", "1"}));
    EXPECT_EQ(LocalPlayer::FoldLocalCount, 1);

    press("resetstats");
    press("yes");
    EXPECT_EQ(shown(), std::vector<std::string>(7, "0"));
    EXPECT_EQ(GameRewards::playerStats.TRoundNo, 0);
    // The reset clears the counters of this table, here FoldLocalCount and TRoundNo.
    EXPECT_EQ(LocalPlayer::FoldLocalCount, 0);
    EXPECT_EQ(LocalPlayer::FoldCount, 1) << "the lifetime counters stay";
    EXPECT_EQ(LocalPlayer::BonusPlayCount, 1);

    press("closestats");
    EXPECT_FALSE(visible("StatsPanel"));
}

class Blinking : public TableFixture {};

TEST_F(Blinking, BlinksFirstAfterItsDelayThenEveryRepeatAndStaysPutWhenCancelled) {
    openTable(0, 1000);
    auto host = eng->CreateElement("Blinker", table->chipsAnimationLayer);
    auto& blink = host->AddComponent<BlinkObject>();
    // blinkrate is the delay before the first toggle and repeatrate the time between later ones.
    // Both are set before the first tick, which starts the schedule.
    blink.blinkrate = 0.4f;
    blink.repeatrate = 0.2f;
    eng->Tick(); // starts it
    // Toggles fall at 0.4, 0.6 and 0.8 s, and the checks at 0.35, 0.45, 0.65 and 0.85 s keep clear
    // of them.
    wait(0.35);
    EXPECT_TRUE(host->activeSelf());
    wait(0.1);
    EXPECT_FALSE(host->activeSelf());
    wait(0.2);
    EXPECT_TRUE(host->activeSelf()) << "the schedule keeps running while hidden";
    wait(0.2);
    EXPECT_FALSE(host->activeSelf());
    // Cancelling does not bring the element back, so one cancelled while hidden stays hidden.
    blink.cancleinvoke();
    wait(1);
    EXPECT_FALSE(host->activeSelf());
}

TEST_F(Blinking, TheFixedBlinkWaitsOneSecondThenTogglesEveryHalf) {
    openTable(0, 1000);
    auto host = eng->CreateElement("FixedBlinker", table->chipsAnimationLayer);
    auto& blink = host->AddComponent<Blinkeobject>();
    eng->Tick();
    // The toggles fall at 1.0 and 1.5 s, so the checks come at 0.95, 1.05 and 1.55 s.
    wait(0.95);
    EXPECT_TRUE(host->activeSelf());
    wait(0.1);
    EXPECT_FALSE(host->activeSelf());
    wait(0.5);
    EXPECT_TRUE(host->activeSelf());
    // This time the cancel comes while the element is visible, and it stays visible through what
    // would have been two more toggles.
    blink.cancleinvoke();
    wait(1);
    EXPECT_TRUE(host->activeSelf());
}

} // namespace
} // namespace tabletest
