// The daily-task and milestone panels on the real home screen: what they show, what a claim pays,
// and that a claim pays once, pressed twice or followed by a restart that saved nothing more.
#include "scenes/SceneFixture.h"

#include "platform/engine/Text.h"
#include "profile/DailyTask1.h"
#include "profile/GameRewards.h"
#include "shell/HomeSceneDailyTask1.h"
#include "shell/HomeSceneRewards.h"
#include "shell/HomeSceneUIHandler.h"

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

// Opens the daily-task and milestone panels on the real home screen and reads their rows as text.
// Claims are judged by the balance, the toasts and the row's next goal, and killAndRestart then
// shows which of that was really stored. Objects fetched from the scenes or the web client do not
// outlive such a restart and have to be fetched again.
class ProgressionPanelsTest : public SceneFixture {
protected:
    void openHome() {
        startApplication();
        enterHome();
    }
    // The process dies (nothing more is saved) and the application starts again on what was stored.
    void killAndRestart() {
        eng.reset();
        // Taken before SetUp, which builds a new store for the fixture. The kept one is then put
        // back both as the fixture's member and as the global instance, before the application
        // starts and reads it.
        auto kept = store->reopened();
        testsupport::ResetSystemState();
        SceneFixture::SetUp();
        store = kept;
        platform::StoredSettings::SetInstance(store);
        openHome();
    }

    // A missing row or a hidden field comes back as a marker text instead of a null access, so a
    // failed expectation says which of the two it met.
    std::string rowText(const std::string& row, const char* field) const {
        engine::Element* r = eng->sceneRoot().FindDeep(row);
        if (!r) return "<no row " + row + ">";
        engine::Element* t = r->FindDeep(field);
        return t && t->activeInHierarchy() ? t->GetComponent<engine::Text>()->text : "<hidden>";
    }
    // The position (1..4) of the day's task whose name starts so.
    int taskRow(std::string_view prefix) const {
        // Rows are found by the start of their text, so tests do not depend on the order of the
        // day's tasks. 0 means no row matched, and a caller has to rule it out before building a
        // control name from it.
        for (int row = 1; row <= 4; ++row)
            if (rowText("DailyTaskBar" + std::to_string(row), "TaskText").starts_with(prefix)) return row;
        return 0;
    }
};

TEST_F(ProgressionPanelsTest, AFinishedDailyTaskPaysOnceWhetherPressedTwiceOrAfterARestart) {
    givenARegisteredPlayer("50000");
    openHome();
    tap("dailytask");
    const int row = taskRow("Reach Balance");
    ASSERT_NE(row, 0);
    const std::string claim = "claimtask" + std::to_string(row);
    EXPECT_EQ(rowText("DailyTaskBar" + std::to_string(row), "TaskText"), "Reach Balance 15000  $");
    // 50000 of 15000 would be 333 percent; the row stops at 100.
    EXPECT_EQ(rowText("DailyTaskBar" + std::to_string(row), "PercentText"), "100%");
    EXPECT_EQ(rowText("DailyTaskBar" + std::to_string(taskRow("Reach Level")), "PercentText"), "33%");

    tap(claim);
    tap(claim); // while the first toast is still up
    // 50000 + 5000; a second payment would show as 60000.
    EXPECT_EQ(LocalPlayer::balance, 55000);
    EXPECT_EQ(GameVar::taskcompleteNo, "1");
    EXPECT_EQ(toasts(), (std::vector<std::string>{"You have recieved $5000 chips", "You have already Completed this task"}));
    EXPECT_EQ(rowText("DailyTaskBar" + std::to_string(row), "RewardText"), "Claimed");

    const int unfinished = taskRow("Next Table");
    tap("claimtask" + std::to_string(unfinished));
    EXPECT_EQ(toasts().back(), "This task is not yet complete");
    EXPECT_EQ(LocalPlayer::balance, 55000);

    killAndRestart();
    EXPECT_EQ(LocalPlayer::balance, 55000) << "the payment was stored with the claim";
    tap("dailytask");
    tap("claimtask" + std::to_string(taskRow("Reach Balance")));
    EXPECT_EQ(LocalPlayer::balance, 55000);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"You have already Completed this task"}));
}

TEST_F(ProgressionPanelsTest, TwoPressesOfOneClaimInTheSameFramePayOnce) {
    givenARegisteredPlayer("50000");
    openHome();
    tap("dailytask");
    engine::Element* claim = control("claimtask" + std::to_string(taskRow("Reach Balance")));
    ASSERT_NE(claim, nullptr);
    // Both presses are queued before the one Tick, so they are handled within a single frame, with
    // no frame between them to redraw the row.
    eng->input().PressControl(*claim);
    eng->input().PressControl(*claim);
    eng->Tick();
    EXPECT_EQ(LocalPlayer::balance, 55000);

    tap("back");
    tap("rewards");
    // Fetched anew, because the pointer still refers to the daily-task control.
    claim = control("claimreward2");
    ASSERT_NE(claim, nullptr);
    eng->input().PressControl(*claim);
    eng->input().PressControl(*claim);
    eng->Tick();
    EXPECT_EQ(LocalPlayer::balance, 65000);
}

TEST_F(ProgressionPanelsTest, AReachedMilestonePaysOnceCountsTheClaimAndOffersTheNextGoal) {
    givenARegisteredPlayer("50000");
    openHome();
    tap("rewards");
    EXPECT_EQ(rowText("RewardBar2", "TaskName"), "Unlock 1 Tables");
    EXPECT_EQ(rowText("RewardBar2", "ProgressText"), "1/1");
    EXPECT_EQ(rowText("RewardBar8", "RewardAmount"), "$20000");
    EXPECT_EQ(rowText("RewardBar0", "ProgressText"), "1/2");

    // The first press pays 10000 and moves the row on to "Unlock 2 Tables". The second press
    // therefore meets an unfinished goal, and row 0 stands at 1/2, which explains the two equal
    // refusals below.
    tap("claimreward2");
    EXPECT_EQ(text("PlayerBalance"), "$60000") << "the top bar shows the chips at once";
    tap("claimreward2");
    tap("claimreward0");
    EXPECT_EQ(LocalPlayer::balance, 60000);
    EXPECT_EQ(GameRewards::playerStats.RewardNo, 1);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"You have recieved $10000 chips", "This task is not yet complete",
                                                  "This task is not yet complete"}));
    EXPECT_EQ(rowText("RewardBar2", "TaskName"), "Unlock 2 Tables");
    EXPECT_EQ(rowText("RewardBar2", "RewardAmount"), "$10000");

    killAndRestart();
    EXPECT_EQ(LocalPlayer::balance, 60000);
    EXPECT_EQ(GameRewards::playerStats.RewardNo, 1);
    tap("rewards");
    EXPECT_EQ(rowText("RewardBar2", "TaskName"), "Unlock 2 Tables") << "the claim was stored, so the goal moved on";
    tap("claimreward2");
    EXPECT_EQ(LocalPlayer::balance, 60000);
}

TEST_F(ProgressionPanelsTest, TheWeeklyRankArrivesThroughTheWebClientAndCompletesTheRankGoalAtTheNextCheck) {
    givenARegisteredPlayer("50000");
    openHome();
    // The fixture's recording client is needed here to script the rank reply; the cast gives null
    // if another client is in place.
    auto* web = dynamic_cast<testsupport::RecordingWebClient*>(CoreWebAPI::instance);
    ASSERT_NE(web, nullptr);
    web->playerDataMessage = "7";
    web->playerDataBoard = 60;
    tap("rewards");
    EXPECT_EQ(web->playerDataAsked, (std::vector<std::string>{"42"}));
    EXPECT_EQ(rowText("RewardBar8", "ProgressText"), "Rank 0") << "the reply serves the next check";
    eng->Tick();
    // Rows are worked out when the panel opens, so it has to be closed and opened again to show
    // the rank that has arrived.
    tap("back");
    tap("rewards");
    EXPECT_EQ(rowText("RewardBar8", "ProgressText"), "Rank 7");
    tap("claimreward8");
    // 50000 plus the 20000 of the first rank goal.
    EXPECT_EQ(LocalPlayer::balance, 70000);
    EXPECT_EQ(rowText("RewardBar8", "TaskName"), "Rank 25 on  weekly leaderboard.");
    EXPECT_EQ(rowText("RewardBar8", "RewardAmount"), "$30000") << "7 is within 25 too, so it is claimable at once";
}

TEST_F(ProgressionPanelsTest, APlayedTableMilestoneIsNotClaimableAfterARestartUntilATableIsJoinedAgain) {
    givenARegisteredPlayer("50000");
    openHome();
    GameRewards::Rewardprevious.Roomindex.insert(0); // a table joined in this run
    tap("rewards");
    EXPECT_EQ(rowText("RewardBar3", "ProgressText"), "1/1");
    // The status fields count from 1 and the rows from 0, so task4 belongs to RewardBar3.
    EXPECT_EQ(GameRewards::RewardStatusEnum.task4, RewardStatus::Complete);
    tap("back"); // the state is stored with the next save, as at a pause
    GameRewards::instance->SaveRewardData();

    killAndRestart();
    tap("rewards");
    EXPECT_EQ(rowText("RewardBar3", "ProgressText"), "0/1");
    // The status was saved as Complete, but opening the panel works it out again from the tables
    // joined in this run, and the restart left none.
    EXPECT_EQ(GameRewards::RewardStatusEnum.task4, RewardStatus::NotComplete) << "no CLAIM at 0/1";
    tap("claimreward3");
    EXPECT_EQ(LocalPlayer::balance, 50000);
    EXPECT_EQ(toasts().back(), "This task is not yet complete");
}

// Random days of play, claims, rank replies of a one-player board and restarts: no milestone
// pays twice for one goal, and the rank milestone pays nothing.
TEST_F(ProgressionPanelsTest, NoSequenceOfClaimsPaysAMilestoneTwiceOrARankOnABoardOfOne) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        // Unlike a restart, this drops the store too, so each seed begins with a new player and no
        // goal paid.
        eng.reset();
        testsupport::ResetSystemState();
        SceneFixture::SetUp();
        givenARegisteredPlayer("50000");
        openHome();
        // Lives in the test and not in the application, so it still remembers payments from before
        // a restart.
        std::set<std::pair<int, std::string>> paid; // milestone and the name of its goal when paid
        for (int step = 0; step < 80; ++step) {
            // Fetched and set up again at each step, because a restart in the step before replaces
            // the client.
            auto* web = dynamic_cast<testsupport::RecordingWebClient*>(CoreWebAPI::instance);
            ASSERT_NE(web, nullptr);
            web->playerDataMessage = std::to_string(1 + random() % 60);
            web->playerDataBoard = 1;
            auto& data = GameRewards::RewardsTaskVariable;
            switch (random() % 7) {
            case 0: LocalPlayer::level = std::min<std::int64_t>(LocalPlayer::level + 1 + random() % 3, 38); break;
            case 1:
                data.Bet += random() % 3000000;
                data.mysterycount += random() % 6;
                data.BonusCount += random() % 6;
                // Once true these stay true; each draw gives a one in four chance of getting
                // there.
                data.FirstFlush = data.FirstFlush || random() % 4 == 0;
                data.FirstStraight = data.FirstStraight || random() % 4 == 0;
                break;
            case 2:
                // An open panel is closed first, so that the tap opens it afresh and its rows are
                // worked out from the new data.
                if (control("claimreward0")) tap("back");
                tap("rewards");
                break;
            case 3: killAndRestart(); break;
            // Three of the seven draws end here, so claims are the most frequent step.
            default: {
                const int row = static_cast<int>(random() % 12);
                const std::string claim = "claimreward" + std::to_string(row);
                // After a restart or a closed panel the row's control is not there, so the panel
                // is opened first.
                if (!control(claim)) tap("rewards");
                // Read before the press, because a paid claim moves the row on to its next goal
                // and the payment would be filed under the wrong name.
                const std::string goal = rowText("RewardBar" + std::to_string(row), "TaskName");
                const std::int64_t before = LocalPlayer::balance;
                tap(claim);
                // Nothing was paid, so there is nothing to record; this leaves the switch and the
                // loop goes on.
                if (LocalPlayer::balance == before) break;
                EXPECT_NE(row, 8) << "a rank on a board of one, seed " << seed;
                // insert reports false when this row and goal are already in the set, which is the
                // double payment looked for.
                EXPECT_TRUE(paid.insert({row, goal}).second) << goal << " paid twice, seed " << seed;
            }
            }
        }
        // Without this a run in which no claim ever paid would pass as well.
        EXPECT_GE(paid.size(), 4u) << "the run claimed something, seed " << seed;
    }
}

} // namespace
