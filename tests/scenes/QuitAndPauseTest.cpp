/*
 * Checks what reaches the settings store and the service when the application quits or is paused
 * in different scenes. Each test starts a stored player, changes static profile fields in memory,
 * triggers the quit or pause on the engine, then reads the store's text and the fixture's
 * counters. The fields must change after the record has loaded, or loading would overwrite them.
 */
#include "scenes/SceneFixture.h"

#include "profile/GameRewards.h"

namespace {

class QuitAndPauseTest : public SceneFixture {
protected:
    // The last tick lets the home scene start, which is when its own session update goes out, so
    // tests can note the count afterwards.
    void reachHome() {
        givenARegisteredPlayer();
        startApplication();
        ASSERT_TRUE(runUntilScene(SceneNames::Home, 5));
        eng->Tick();
    }
};

TEST_F(QuitAndPauseTest, QuittingFromHomeSavesAndSendsTheSession) {
    reachHome();
    LocalPlayer::balance = 4321;
    const int before = sessionUpdates; // the home screen's summary pushed one when it started
    eng->Quit();
    EXPECT_EQ(savedText("_balance"), "4321");
    EXPECT_EQ(dailyTaskSaves, 1);
    EXPECT_EQ(sessionUpdates - before, 1);
}

TEST_F(QuitAndPauseTest, QuittingFromTheTableSavesWithoutASessionUpdate) {
    reachHome();
    press("play");
    press("play0");
    ASSERT_TRUE(runUntilScene(SceneNames::Game, 1));
    LocalPlayer::balance = 777;
    const int before = sessionUpdates;
    eng->Quit();
    EXPECT_EQ(savedText("_balance"), "777");
    EXPECT_EQ(dailyTaskSaves, 1);
    EXPECT_EQ(sessionUpdates - before, 0);
}

TEST_F(QuitAndPauseTest, QuittingDuringTheLoadingScreenSavesTheLoadedRecord) {
    givenARegisteredPlayer();
    startApplication();
    // The record loads on this tick, so WinsCount is changed only after it.
    eng->Tick();
    LocalPlayer::WinsCount = 3;
    eng->Quit();
    EXPECT_EQ(savedText("_wins"), "3");
}

TEST_F(QuitAndPauseTest, PausingOnTheHomeScreenSavesTheRecordRewardsAndTasks) {
    reachHome();
    GameRewards::playerStats.TRoundNo = 6;
    LocalPlayer::FoldCount = 9;
    eng->SetApplicationPause(true);
    EXPECT_EQ(savedText("_foldcount"), "9");
    // A result of 0 from rfind at position 0 means the text starts with this prefix; the rest is
    // not compared.
    EXPECT_EQ(savedText("_playerstats").rfind("{\"TRoundNo\":6,", 0), 0u) << savedText("_playerstats");
    EXPECT_EQ(dailyTaskSaves, 1);

    LocalPlayer::FoldCount = 10;
    eng->SetApplicationPause(false); // resuming saves nothing
    EXPECT_EQ(savedText("_foldcount"), "9");
}

TEST_F(QuitAndPauseTest, ASecondStartReadsWhatTheFirstSaved) {
    reachHome();
    LocalPlayer::balance = 55555;
    LocalPlayer::level = 4;
    eng->Quit();
    eng.reset();

    // With the engine gone and the class-wide state reset, the expected values can come only from
    // the reopened store.
    store = store->reopened();
    platform::StoredSettings::SetInstance(store);
    testsupport::ResetClassWideState();
    startApplication();
    eng->Tick();
    EXPECT_EQ(LocalPlayer::balance, 55555);
    EXPECT_EQ(LocalPlayer::level, 4);
    EXPECT_EQ(LocalPlayer::serverID, "42");
}

} // namespace
