// The device extras in the real scenes: the home screen's video offer over the local stand-in,
// and the daily reminder with the settings switch and a stored record.
#include "scenes/SceneFixture.h"

#include "platform/AdsSdk.h"
#include "platform/LocalAdsSdk.h"
#include "platform/LocalDateTime.h"
#include "platform/NotificationService.h"
#include "platform/RecordingNotificationService.h"
#include "shell/CoreAdmob.h"
#include "shell/HomeSceneUIHandler.h"
#include "shell/NotificationManagerAndroid.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::LocalDateTime;

class DeviceExtrasTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The recording service is installed before a test starts the application, so reminders
        // scheduled during the start are recorded too.
        reminders = std::make_shared<platform::RecordingNotificationService>();
        platform::NotificationService::SetInstance(reminders);
        givenARegisteredPlayer("50000");
    }

    // Starts at that local time with the services the game installs, and waits for the home screen.
    void openHome(const char* now = "2030-05-02 12:00:00") {
        engine::EngineOptions options;
        options.startTime = LocalDateTime::Parse(now);
        startApplication(options);
        ads = std::make_shared<platform::LocalAdsSdk>(*eng);
        platform::AdsSdk::SetInstance(ads);
        // Both services move on only when polled. As frame services they follow the engine's
        // clock, so Advance plays a video or brings a reminder to its time without real waiting.
        eng->AddFrameService([] { platform::AdsSdk::instance().poll(); });
        eng->AddFrameService([this] { reminders->poll(eng->now()); });
        enterHome(6);
    }
    void TearDown() override {
        ads.reset();
        platform::AdsSdk::Reset();
        SceneFixture::TearDown();
    }

    // Opens the offer and accepts it in the dialog. The call does not wait for the video; a test
    // has to advance the engine to finish it.
    void watchVideo() {
        tap("watchvideo");
        tap("yes");
    }
    std::vector<std::string> pendingTimes() const {
        std::vector<std::string> out;
        for (const auto& n : reminders->pending()) out.push_back(LocalDateTime::ToText(n.notification.fireTime));
        return out;
    }

    std::shared_ptr<platform::LocalAdsSdk> ads;
    std::shared_ptr<platform::RecordingNotificationService> reminders;
};

// Follows the offer through refusing it, watching to the end, closing early and watching again.
// Only a finished video pays, so two of them at level 7 take the balance from 50000 to 54000.
TEST_F(DeviceExtrasTest, TheVideoOfferPlaysTheStandInAndPaysByLevelOncePerVideo) {
    store->SetString("_level", "7");
    openHome();
    EXPECT_EQ(text("watchVideoText"), "+$2K") << "the amount level 7 is paid";
    tap("watchvideo");
    EXPECT_EQ(messages("Dialog"), std::vector<std::string>{"Would you like to watch video and \nget $2000 Chips?"});
    tap("no");
    watchVideo();
    ASSERT_TRUE(ads->showing());
    ASSERT_NE(eng->FindByName(platform::LocalAdsSdk::CloseControl), nullptr);
    // Half a second past the video's length makes sure that its end has been polled and the reward
    // paid.
    eng->Advance(platform::LocalAdsSdk::VideoSeconds + 0.5);
    EXPECT_FALSE(ads->showing());
    EXPECT_EQ(LocalPlayer::balance, 52000);
    EXPECT_EQ(toasts(), std::vector<std::string>{"You recevied $2000 chips!"});
    // The reward must be in the store as well as in memory, or a restart would lose it.
    EXPECT_EQ(savedText("_balance"), "52000");

    eng->Advance(platform::LocalAdsSdk::LoadSeconds + 3); // the next video loads; the toast fades
    watchVideo();
    ASSERT_TRUE(ads->showing());
    tap(platform::LocalAdsSdk::CloseControl); // closed early: nothing
    // The next video has to load before the last round, and this wait also shows that no late
    // reward follows the early close.
    eng->Advance(platform::LocalAdsSdk::LoadSeconds + 0.5);
    EXPECT_EQ(LocalPlayer::balance, 52000);

    watchVideo();
    eng->Advance(platform::LocalAdsSdk::VideoSeconds + 0.5);
    EXPECT_EQ(LocalPlayer::balance, 54000);
}

TEST_F(DeviceExtrasTest, TheVideoOfferAnnouncesWhatTheLevelPays) {
    struct Case { const char* level; const char* label; };
    // The pairs test the edges of the bands: levels 1 to 5 announce 1000 chips, 6 to 10 announce
    // 2000, and 11 announces 3000.
    for (const Case c : {Case{"1", "+$1K"}, Case{"5", "+$1K"}, Case{"6", "+$2K"}, Case{"10", "+$2K"}, Case{"11", "+$3K"}}) {
        LocalPlayer::level = std::stoll(c.level);
        EXPECT_EQ(HomeSceneUIHandler::VideoLabel(CoreAdmob::VideoRewardvalue()), c.label) << "level " << c.level;
    }
    openHome();
    EXPECT_EQ(text("watchVideoText"), "+$1K");
    LocalPlayer::level = 11;
    // Changing the level does not redraw the label; it takes updateUI to show the new amount.
    HomeSceneUIHandler::Instance->updateUI();
    EXPECT_EQ(text("watchVideoText"), "+$3K") << "a level-up changes the offer";
}

// The offer can fail for two reasons with different messages: no internet, or a video that is
// still loading.
TEST_F(DeviceExtrasTest, WithoutAReadyVideoOrInternetTheOfferSaysSo) {
    openHome();
    network->SetReachable(false);
    watchVideo();
    EXPECT_EQ(toasts(), std::vector<std::string>{"You are not connected to Internet"});
    network->SetReachable(true);
    eng->Advance(3);

    watchVideo();
    eng->Advance(platform::LocalAdsSdk::VideoSeconds + 0.5);
    watchVideo(); // the next one is still loading
    EXPECT_FALSE(ads->showing());
    // Only the newest message is compared, because the finished video before it has shown a
    // message of its own.
    EXPECT_EQ(toasts().back(), "Sorry Video Not available.");
}

TEST_F(DeviceExtrasTest, StartingAt1909SchedulesTodayAndTheSwitchCancelsAndReschedules) {
    // The reminder belongs to 19:10, so a start one minute earlier still schedules it for the same
    // day.
    openHome("2030-05-02 19:09:00");
    EXPECT_EQ(pendingTimes(), std::vector<std::string>{"2030-05-02 19:10:00"});
    const auto& reminder = reminders->pending()[0];
    EXPECT_EQ(reminder.channelId, "Velmoria_notification");
    EXPECT_EQ(reminder.notification.title, "Brindle Poker");
    ASSERT_NE(NotificationManagerAndroid::Instance, nullptr);
    const auto& texts = NotificationManagerAndroid::Instance->NotificationMsg;
    // The reminder's text is one of several messages, so the test checks that it belongs to the
    // list and not which one it is.
    EXPECT_NE(std::find(texts.begin(), texts.end(), reminder.notification.text), texts.end());
    ASSERT_EQ(reminders->schedule.channels.size(), 1u);
    EXPECT_EQ(reminders->schedule.channels[0].importance, platform::NotificationImportance::High);

    eng->Advance(90); // 19:10:30: the reminder is on display
    EXPECT_TRUE(reminders->pending().empty());
    ASSERT_EQ(reminders->onDisplay().size(), 1u);

    tap("settings");
    // Switching off must cancel what is still to come and also clear the reminder already on
    // display.
    tap("notifications"); // off
    EXPECT_FALSE(LocalPlayer::isNotificationsEnabled);
    EXPECT_TRUE(reminders->pending().empty());
    EXPECT_TRUE(reminders->onDisplay().empty());
    tap("notifications"); // on again
    // Today's 19:10 has passed by now, so switching on again picks the same time tomorrow.
    EXPECT_EQ(pendingTimes(), std::vector<std::string>{"2030-05-03 19:10:00"});
    // Another round of off and on must replace the reminder and not add a second one.
    tap("notifications");
    tap("notifications");
    EXPECT_EQ(reminders->pending().size(), 1u);
}

// The stored switch has to hold from the start, so a record with reminders off leaves nothing
// pending once the home screen is reached.
TEST_F(DeviceExtrasTest, ARecordWithRemindersOffEndsWithNothingScheduled) {
    store->SetString("_notifications", "False");
    store->Save();
    openHome("2030-05-02 19:11:00");
    EXPECT_TRUE(reminders->pending().empty());
    ASSERT_NE(NotificationManagerAndroid::Instance, nullptr);
    EXPECT_FALSE(NotificationManagerAndroid::Instance->isNotificationEnabled);
    // Loading another scene normally removes the objects of the old one, so the manager must be
    // kept alive on purpose.
    eng->LoadScene(SceneNames::Game);
    eng->Advance(1);
    EXPECT_NE(NotificationManagerAndroid::Instance, nullptr) << "the reminders are kept across scenes";
}

} // namespace
