#include "scenes/SceneFixture.h"

#include "platform/engine/Text.h"
#include "shell/GeneralManager.h"
#include "shell/HomeSceneController.h"

#include <tuple>
#include <vector>

namespace {

using StartupFlowTest = SceneFixture;

TEST_F(StartupFlowTest, TheStartUpSceneShowsTheLoadingScreenAndLoadsTheRecord) {
    givenARegisteredPlayer();
    startApplication();
    EXPECT_EQ(eng->activeSceneName(), SceneNames::Startup);
    engine::Element* loading = eng->FindByName("LoadingText");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->GetComponent<engine::Text>()->text, "Loading...");

    eng->Tick(); // the root object starts
    EXPECT_TRUE(LocalPlayer::isInitialized);
    EXPECT_EQ(LocalPlayer::balance, 12345);
    EXPECT_FALSE(engine::Log::enabled());
    EXPECT_FALSE(GameVar::IsLogActive);
    ASSERT_NE(GeneralFX::instance, nullptr);
}

TEST_F(StartupFlowTest, ARunStartedWithTheLogOnKeepsBothLogsOn) {
    // The log is switched on before the engine exists; start-up must then leave it on and have
    // GameVar::IsLogActive agree, where an ordinary start ends with both off.
    engine::Log::SetEnabled(true);
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    startApplication();
    eng->Tick();
    EXPECT_TRUE(engine::Log::enabled());
    EXPECT_TRUE(GameVar::IsLogActive);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "BALANCE IS PULLING NOW"), lines.end());
}

TEST_F(StartupFlowTest, APlayerWithAServerIdEntersHomeThreeRealSecondsAfterTheFrameFollowingStartUp) {
    givenARegisteredPlayer();
    startApplication();
    eng->Tick(); // start: the record loads
    eng->Tick(); // the frame that follows: the delay begins
    const double delayStart = eng->realtimeSinceStartup();
    eng->SetTimeScale(0); // the wait is in real time, whatever game time does

    // Stopping two frame steps short keeps rounding to whole frames from reaching home early; the
    // 0.2 seconds that follow cover the rest of the wait.
    EXPECT_FALSE(runUntilScene(SceneNames::Home, 3.0 - 2 * eng->frameStep()));
    ASSERT_TRUE(runUntilScene(SceneNames::Home, 0.2));
    EXPECT_NEAR(eng->realtimeSinceStartup() - delayStart, 3.0, 0.1);
    EXPECT_EQ(registrations, 0);
}

// A round the game stopped in is played on: start-up goes to its table, not home. One that does
// not read is dropped, and start-up goes home as usual.
TEST_F(StartupFlowTest, AStoredRoundTakesStartUpToItsTable) {
    for (const auto& [what, round, scene] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"a dealt round", R"({"table":2,"bets":[{"spot":"AnteBox","stake":20,"chips":[1]},{"spot":"SuperBox","stake":20,"chips":[1]}],)"
                               R"("cards":"Qh Qs 9d 7c 2h Ad Kc 8s 6h 3c","decision":0,"settled":0})", SceneNames::Game},
             {"a card twice", R"({"table":2,"bets":[{"spot":"AnteBox","stake":20,"chips":[1]}],)"
                              R"("cards":"Qh Qh 9d 7c 2h Ad Kc 8s 6h 3c","decision":0,"settled":0})", SceneNames::Home},
             {"not a record", "{\"table\":", SceneNames::Home},
         }) {
        SCOPED_TRACE(what);
        givenARegisteredPlayer();
        store->SetString("_dealtround", round);
        store->Save();
        startApplication();
        ASSERT_TRUE(runUntilScene(scene, 5));
        eng->Tick();
        if (scene == SceneNames::Game) {
            EXPECT_EQ(GameVar::joinedRoomIndex, 2);
            EXPECT_EQ(LocalPlayer::balance, 12345) << "no stake taken again";
        } else {
            EXPECT_FALSE(store->saved().contains("_dealtround"));
        }
        TearDown();
        SetUp();
    }
}

// The registration runs beside the loading time: a quick one costs nothing extra.
TEST_F(StartupFlowTest, ANewPlayerRegisteredQuicklyEntersHomeAtTheUsualTime) {
    holdRegistration = true;
    startApplication();
    eng->Tick();
    eng->Tick();
    const double delayStart = eng->realtimeSinceStartup();
    EXPECT_EQ(registrations, 1);
    EXPECT_FALSE(runUntilScene(SceneNames::Home, 1.0));
    holdRegistration = false;
    eng->Tick();
    EXPECT_EQ(LocalPlayer::serverID, "77");
    ASSERT_TRUE(runUntilScene(SceneNames::Home, 2.5));
    EXPECT_NEAR(eng->realtimeSinceStartup() - delayStart, 3.0, 0.1);
    EXPECT_EQ(registrations, 1); // the home scene's loop sees the id and does not register again
}

// A service that never answers holds the loading screen for the wait's bound only; the
// registration goes on in the background and its id lands whenever it comes.
TEST_F(StartupFlowTest, AHangingRegistrationIsLeftToTheBackgroundAndHomeComesWithinFiveSeconds) {
    holdRegistration = true;
    startApplication();
    eng->Tick();
    ASSERT_TRUE(runUntilScene(SceneNames::Home, 5.0));
    EXPECT_NEAR(eng->realtimeSinceStartup(), GeneralManager::RegistrationWaitSeconds, 0.2);
    EXPECT_EQ(LocalPlayer::serverID, "");
    EXPECT_FALSE(runUntilScene(SceneNames::Startup, 20)); // stays home while the service hangs

    holdRegistration = false;
    eng->Tick();
    EXPECT_EQ(LocalPlayer::serverID, "77");
}

TEST_F(StartupFlowTest, AFailedRegistrationStillReachesHome) {
    registrationGivesId = false;
    startApplication();
    // 4.5 seconds leave room for the start-up frames and the three-second delay after a
    // registration that ended without an id.
    EXPECT_TRUE(runUntilScene(SceneNames::Home, 4.5));
    EXPECT_EQ(LocalPlayer::serverID, "");
}

TEST_F(StartupFlowTest, TheRootObjectOutlivesEverySceneLoad) {
    givenARegisteredPlayer();
    startApplication();
    ASSERT_TRUE(runUntilScene(SceneNames::Home, 5));
    ASSERT_NE(GeneralManager::instance, nullptr);
    EXPECT_EQ(GeneralManager::instance->element().parent(), &eng->keptRoot());
    EXPECT_EQ(eng->FindByName("LoadingScreen"), nullptr);

    press("play");
    press("play0");
    ASSERT_TRUE(runUntilScene(SceneNames::Game, 1));
    eng->Tick(); // the table wires its controls when it starts
    EXPECT_NE(GeneralManager::instance, nullptr);
    // The home controller's pointer is cleared once its scene has gone, while the root object
    // stays because its parent is the kept root.
    EXPECT_EQ(HomeSceneController::instance, nullptr);
    EXPECT_NE(GeneralFX::instance, nullptr); // the table's own

    press("Back");
    press("yes");
    ASSERT_TRUE(runUntilScene(SceneNames::Home, 1));
    eng->Tick();
    EXPECT_NE(HomeSceneController::instance, nullptr);
}

TEST_F(StartupFlowTest, TheHomeSceneShowsTheStoredPlayer) {
    givenARegisteredPlayer("12500000");
    store->SetString("_name", "Guest42");
    store->Save();
    startApplication();
    ASSERT_TRUE(runUntilScene(SceneNames::Home, 5));
    eng->Tick();
    EXPECT_EQ(eng->FindByName("PlayerName")->GetComponent<engine::Text>()->text, "Guest42");
    EXPECT_EQ(eng->FindByName("Playerlevel")->GetComponent<engine::Text>()->text, "1");
    EXPECT_EQ(eng->FindByName("PlayerBalance")->GetComponent<engine::Text>()->text, "$12.5M");
}

} // namespace
