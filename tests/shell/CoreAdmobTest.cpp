/*
 * Drives the rewarded-video component against a scripted ads service, where the test itself
 * decides when a video loads, fails, pays or closes. Service events reach the component's
 * listeners and change the player's balance. Initialisation has to complete before the first video
 * is requested, and a video has to report loaded before it can be shown. Frames are run by hand
 * between these steps, because the first request comes on a later frame.
 */
#include "ShellFixture.h"

#include "platform/AdsSdk.h"
#include "platform/ScriptedAdsSdk.h"
#include "shell/CoreAdmob.h"

#include <gtest/gtest.h>

namespace {

class CoreAdmobTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        sdk = std::make_shared<platform::ScriptedAdsSdk>();
        platform::AdsSdk::SetInstance(sdk);
        // Polls the scripted service once per frame, as part of the engine's tick.
        eng->AddFrameService([this] { sdk->poll(); });
        // Replaces the base fixture's store with one the tests can inspect. The player is loaded
        // after the swap, and the balance is set last so that loading cannot overwrite it.
        store = std::make_shared<platform::MemoryStoredSettings>();
        platform::StoredSettings::SetInstance(store);
        LocalPlayer::LoadLocalPlayer();
        LocalPlayer::balance = 500;

        auto host = eng->CreateElement("CoreAdmob");
        ads = &host->AddComponent<CoreAdmob>();
        ads->OnAdClosedEvent.AddListener([this] { ads->HandleRewardBasedVideoClosed(); }); // as the start-up scene wires it
        eng->Tick(); // Start: initialise
    }

    // The service finishes initialising; the first video is asked for a frame later.
    platform::ScriptedRewardedVideo& initialisedWithAVideo() {
        sdk->CompleteInitialization();
        eng->Tick();
        eng->Tick();
        EXPECT_EQ(sdk->videos.size(), 1u);
        sdk->latest()->ReportLoaded();
        return *sdk->latest();
    }

    std::shared_ptr<platform::ScriptedAdsSdk> sdk;
    std::shared_ptr<platform::MemoryStoredSettings> store;
    CoreAdmob* ads = nullptr;
};

TEST(CoreAdmobReward, PaysByLevel) {
    // The pairs sit on both sides of each step: levels 1 to 5 pay 1000, 6 to 10 pay 2000, and from
    // 11 on 3000.
    const struct { std::int64_t level, chips; } cases[] = {{1, 1000}, {5, 1000}, {6, 2000}, {10, 2000}, {11, 3000}, {40, 3000}};
    for (const auto& c : cases) {
        LocalPlayer::level = c.level;
        EXPECT_EQ(CoreAdmob::VideoRewardvalue(), c.chips) << "level " << c.level;
    }
}

TEST_F(CoreAdmobTest, InitialisesThenAsksForTheFirstVideoOnTheNextFrame) {
    EXPECT_EQ(sdk->initializations, 1);
    EXPECT_TRUE(sdk->pausesApp);
    sdk->CompleteInitialization();
    EXPECT_TRUE(sdk->videos.empty()); // not inside the service's callback
    eng->Tick();
    eng->Tick();
    ASSERT_EQ(sdk->videos.size(), 1u);
    EXPECT_EQ(sdk->latest()->unitId(), CoreAdmob::DefaultUnitId);
    // One request only: the second frame must not ask again.
    EXPECT_EQ(sdk->latest()->loadRequests, 1);
    EXPECT_TRUE(sdk->latest()->lastRequest.keywords.empty());
    EXPECT_FALSE(ads->checkRewarded());
    sdk->latest()->ReportLoaded();
    EXPECT_TRUE(ads->checkRewarded());
}

TEST_F(CoreAdmobTest, TwoVideosWatchedPayOnceEachAndThePaymentIsSavedAtOnce) {
    int earned = 0, closed = 0;
    ads->OnUserEarnedRewardEvent.AddListener([&] { ++earned; });
    ads->OnAdClosedEvent.AddListener([&] { ++closed; });

    initialisedWithAVideo();
    ads->ShowRewardedVideo();
    sdk->latest()->WatchToTheEnd();
    // The 500 from SetUp plus 1000 for a low level; the second video brings it to 2500.
    EXPECT_EQ(LocalPlayer::balance, 1500);
    EXPECT_TRUE(LocalPlayer::MystryOnSceneload);
    // Read straight after the video, with no frame run and no save called by the test, so the
    // payment itself must have saved.
    EXPECT_EQ(store->saved().count("_balance"), 1u) << "the reward waits for a later save";
    EXPECT_EQ(std::get<std::string>(store->saved().at("_balance")), "1500");

    ASSERT_EQ(sdk->videos.size(), 2u) << "closing asks for the next video";
    // The newest video has been requested but not loaded, so nothing can be shown yet.
    EXPECT_FALSE(ads->checkRewarded());
    sdk->latest()->ReportLoaded();
    ads->ShowRewardedVideo();
    sdk->latest()->WatchToTheEnd();
    EXPECT_EQ(LocalPlayer::balance, 2500);
    EXPECT_EQ(earned, 2);
    EXPECT_EQ(closed, 2);
}

TEST_F(CoreAdmobTest, FailuresAndEarlyClosesPayNothing) {
    int failedToLoad = 0, failedToShow = 0;
    ads->OnAdFailedToLoadEvent.AddListener([&] { ++failedToLoad; });
    ads->OnAdFailedToShowEvent.AddListener([&] { ++failedToShow; });
    sdk->CompleteInitialization();
    eng->Tick();
    eng->Tick();
    sdk->latest()->ReportFailedToLoad();
    EXPECT_EQ(failedToLoad, 1);

    ads->ShowRewardedVideo(); // nothing loaded: a new request instead of a show
    ASSERT_EQ(sdk->videos.size(), 2u);
    EXPECT_EQ(sdk->videos[0]->shows, 0);

    // Goes to the service's video directly, past the component's own check, to bring about the
    // failed-to-show event.
    sdk->latest()->Show(); // the service refuses a video that is not loaded
    EXPECT_EQ(failedToShow, 1);

    sdk->latest()->ReportLoaded();
    ads->ShowRewardedVideo();
    // No reward was reported before the close, so the balance stays at 500.
    sdk->latest()->ReportClosed(); // closed before the end
    EXPECT_EQ(LocalPlayer::balance, 500);
}

TEST_F(CoreAdmobTest, AReplacedVideoNoLongerSpeaksForTheComponent) {
    auto& first = initialisedWithAVideo();
    // This second request replaces the loaded video. Late events from the first must neither reach
    // the component's listeners nor pay.
    ads->RequestRewardBasedVideo();
    int loaded = 0;
    ads->OnAdLoadedEvent.AddListener([&] { ++loaded; });
    first.ReportLoaded();
    first.ReportEarnedReward();
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(LocalPlayer::balance, 500);
}

} // namespace
