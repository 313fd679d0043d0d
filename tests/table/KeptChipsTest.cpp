// What the table must never lose: a payment is saved in the frame that shows it, chips placed
// but not dealt come back when the player leaves, no bet follows the seen cards, and a win on a
// huge balance stops at the limit.
#include "TableFixture.h"

#include "profile/StoredText.h"

#include <climits>
#include <tuple>

namespace tabletest {
namespace {

class KeptChips : public TableFixture {
protected:
    std::int64_t storedBalance() const {
        const auto& saved = store->saved();
        const auto it = saved.find("_balance");
        if (it == saved.end()) return -1;
        return StoredText::ParseInt64(std::get<std::string>(it->second)).value_or(-1);
    }
};

// Frame by frame through settlements that pay each kind of bet: a crash at any frame would find
// at least the balance the screen showed (more only while a Play stake is not yet settled), and
// once the round is over exactly that balance and the level progress.
TEST_F(KeptChips, EveryPaymentIsSavedInTheFrameThatShowsIt) {
    for (auto [what, player, dealer, decision] : {
             std::tuple{"a win with a flush", "Ah 9h 7h 4h 2s", "Kd Qs 9c 5c 3d", "bet1"},
             std::tuple{"a tie", "Kh Qd 9s 5h 3c", "Kd Qs 9h 5c 2s", "bet1"},
             std::tuple{"a dealer that does not qualify", "5h 5s 9d 7c 2h", "Qd Jd 8s 6h 3c", "bet1"},
             std::tuple{"a fold with the Queens Up won", "9h 9s 4d 4c 2h", "Ad Kd 8s 6h 3c", "Fold"},
         }) {
        SCOPED_TRACE(what);
        openTable(0, 1000);
        press("QueensUp");
        force(player, dealer);
        betAndDeal({"AnteBox"});
        press(decision);
        for (int frame = 0; frame < 20 * 60 && !visible("Clear"); ++frame) {
            ASSERT_GE(storedBalance(), balance()) << "frame " << frame << " of the settlement";
            eng->Tick();
        }
        ASSERT_TRUE(visible("Clear"));
        EXPECT_EQ(storedBalance(), balance());
        EXPECT_GT(balance(), 1000 - 40) << "every case pays something";
        EXPECT_EQ(store->saved().at("_levelProgres"),
                  platform::MemoryStoredSettings::Value(StoredText::FormatFloat(LocalPlayer::levelProgress)));
        TearDown();
        SetUp();
    }
}

TEST_F(KeptChips, AWinOnABalanceNearTheLimitStopsAtTheLimit) {
    openTable(0, INT64_MAX - 25);
    force("Ah 9h 7h 4h 2s", "Kd Qs 9c 5c 3d");
    betAndDeal({"AnteBox"});
    decideAndSettle("bet1");
    EXPECT_EQ(balance(), INT64_MAX);
    EXPECT_EQ(storedBalance(), INT64_MAX);
}

TEST_F(KeptChips, ChipsNotYetDealtComeBackWhenThePlayerLeavesOrQuits) {
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "Back, yes");
        openTable(0, 1000);
        press("AnteBox");
        press("QueensUp");
        ASSERT_EQ(balance(), 970);
        if (quit) {
            eng->Quit();
        } else {
            press("Back");
            press("yes");
        }
        EXPECT_EQ(balance(), 1000);
        EXPECT_EQ(storedBalance(), 1000);
        if (!quit) {
            wait(1);
            EXPECT_EQ(eng->activeSceneName(), "HomeScene");
            EXPECT_EQ(balance(), 1000) << "returned once";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(KeptChips, ChipsOfADealtRoundStayStakedWhenThePlayerLeaves) {
    openTable(0, 1000);
    force("5h 5s 9d 7c 2h", "Kd Ks 8s 6h 3c");
    betAndDeal({"AnteBox"});
    press("Back");
    press("yes");
    EXPECT_EQ(balance(), 980);

    // A rebet's chips are back on the table undealt, so they come back too.
    TearDown();
    SetUp();
    openTable(0, 1000);
    force("5h 5s 9d 7c 2h", "Kd Ks 8s 6h 3c");
    betAndDeal({"AnteBox"});
    decideAndSettle("bet1");
    ASSERT_EQ(balance(), 970 + 10); // the pair pushed the Super Bonus
    press("Rebet");
    ASSERT_TRUE(waitFor("Deal", 5));
    ASSERT_EQ(balance(), 960);
    eng->Quit();
    EXPECT_EQ(balance(), 980);
    EXPECT_EQ(storedBalance(), 980);
}

TEST_F(KeptChips, NoBetIsTakenFromTheDealUntilBettingOpensAgain) {
    openTable(0, 1000);
    force("Qh Qs 9d 7c 2h", "Ad Kc 8s 6h 3c");
    press("AnteBox");
    press("Deal");
    wait(0.6); // the player's cards are face up, the deal goes on
    ASSERT_TRUE(table->ante) << "still dealing";
    for (const char* spot : {"QueensUp", "AnteBox"}) press(spot);
    EXPECT_EQ(balance(), 980);
    EXPECT_EQ(betLabel(3), "");
    EXPECT_EQ(betLabel(0), "$10");
    ASSERT_TRUE(waitFor("bet1", 5));
    wait(2);
    press("AnteBox");
    EXPECT_EQ(balance(), 980) << "nor during the decision";

    decideAndSettle("Fold");
    press("AnteBox");
    EXPECT_EQ(balance(), 980) << "nor once the round is over";
    press("Clear");
    ASSERT_TRUE(waitFor("Deal", 5));
    wait(1);
    press("AnteBox");
    EXPECT_EQ(balance(), 960) << "betting is open again";
}

} // namespace
} // namespace tabletest
