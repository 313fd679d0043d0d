/*
 * Steps an engine's clock to take rewarded videos from loading to closing, then checks the events,
 * the overlay and the pause callbacks they cause. The fixture polls the sdk as a frame service, so
 * Tick and Advance move the video and the scene together. Video events append a word to one list
 * and a component in the scene appends pause changes to another. The tests compare these lists
 * whole, so an extra or misplaced entry fails as surely as a missing one. A showing uses up the
 * loaded video, so another one needs a new load.
 */
#include "platform/LocalAdsSdk.h"
#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class PauseWatcher : public engine::Component {
public:
    std::vector<bool>* pauses = nullptr;
    void OnApplicationPause(bool paused) override { pauses->push_back(paused); }
};

class LocalAdsSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng = std::make_unique<engine::Engine>();
        sdk = std::make_shared<platform::LocalAdsSdk>(*eng);
        eng->AddFrameService([this] { sdk->poll(); });
        eng->RegisterScene("Empty", [](engine::Engine&, engine::Element&) {});
        eng->LoadScene("Empty");
        eng->Tick();
        // The list is attached before anything is shown, because OnApplicationPause writes through
        // this pointer without checking it.
        eng->CreateElement("Watcher")->AddComponent<PauseWatcher>().pauses = &pauses;
        sdk->SetPauseAppWhileShowing(true);
        video = sdk->CreateRewardedVideo("unit");
        // Each listener copies the event's address, and nameOf turns it into a word by comparing
        // addresses. OnAdLoaded stays out of this loop because nameOf would call it "failed to
        // show".
        for (auto* event : {&video->OnAdOpening, &video->OnUserEarnedReward, &video->OnAdClosed, &video->OnAdFailedToShow})
            event->AddListener([this, event] { events.push_back(nameOf(event)); });
        video->OnAdLoaded.AddListener([this] { events.push_back("loaded"); });
    }
    void TearDown() override {
        // The engine goes last because the sdk was built on a reference to it.
        video.reset();
        sdk.reset();
        eng.reset();
    }

    std::string nameOf(const engine::Event<>* e) const {
        if (e == &video->OnAdOpening) return "opening";
        if (e == &video->OnUserEarnedReward) return "reward";
        if (e == &video->OnAdClosed) return "closed";
        return "failed to show";
    }
    void loadAndShow() {
        video->LoadAd({});
        // The extra 0.1 s puts the clock clearly past the end of the load.
        eng->Advance(platform::LocalAdsSdk::LoadSeconds + 0.1);
        ASSERT_TRUE(video->IsLoaded());
        video->Show();
        eng->Tick();
    }
    engine::Element* overlay() const { return eng->FindByName(platform::LocalAdsSdk::OverlayName); }
    std::string countdown() const {
        auto* e = eng->FindByName("AdCountdown");
        // Without a countdown on screen the text is empty, so a comparison fails instead of
        // reading through null.
        return e ? e->GetComponent<engine::Text>()->text : "";
    }

    std::unique_ptr<engine::Engine> eng;
    std::shared_ptr<platform::LocalAdsSdk> sdk;
    std::shared_ptr<platform::RewardedVideo> video;
    std::vector<std::string> events;
    std::vector<bool> pauses;
};

TEST_F(LocalAdsSdkTest, AVideoWatchedToTheEndPaysClosesAndResumesTheApplication) {
    video->Show(); // not loaded yet
    EXPECT_EQ(events, (std::vector<std::string>{"failed to show"}));
    events.clear();

    loadAndShow();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening"}));
    ASSERT_NE(overlay(), nullptr);
    EXPECT_NE(eng->FindByName(platform::LocalAdsSdk::CloseControl), nullptr);
    EXPECT_EQ(countdown(), "Reward in 5 s");
    EXPECT_FALSE(video->IsLoaded()) << "a video shown is used up";
    EXPECT_EQ(pauses, (std::vector<bool>{true}));

    eng->Advance(2.5);
    // After 2.5 of the 5 seconds, 2.5 remain and are shown as 3, not 2.
    EXPECT_EQ(countdown(), "Reward in 3 s");
    // A whole video length on top of the 2.5 s runs well past the end.
    eng->Advance(platform::LocalAdsSdk::VideoSeconds);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(LocalAdsSdkTest, ClosingEarlyByItsControlOrTheBackKeyPaysNothingAndNothingBelowTakesAPress) {
    for (const bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "the back key" : "CLOSE");
        events.clear();
        pauses.clear();
        int below = 0;
        auto button = eng->CreateElement("below");
        button->AddComponent<engine::Button>().onClick.AddListener([&below] { ++below; });
        loadAndShow();
        eng->Advance(1);
        // This button belongs to the scene under the overlay, so its count must stay at 0 while
        // the video shows.
        eng->input().PressControl(*button);
        if (byBack) eng->input().PressBack();
        else eng->input().PressControl(*eng->FindByName(platform::LocalAdsSdk::CloseControl));
        eng->Tick();
        EXPECT_EQ(below, 0) << "a press reached the screen under the video";
        EXPECT_FALSE(eng->input().backPressed());
        EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
        EXPECT_EQ(overlay(), nullptr);
        // Running past the full length shows that an early close leaves no reward or second close
        // to come later.
        eng->Advance(platform::LocalAdsSdk::VideoSeconds);
        EXPECT_EQ(events.size(), 3u);
        EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
        // The listener holds a reference to this round's counter, so the button goes before the
        // counter does.
        eng->Destroy(button);
    }
}

} // namespace
