/*
 * Checks how scheduled notifications are kept in a file, come due and are cancelled. Opening
 * another service on the same directory stands for the next start of the game, so what it reports
 * is what the file held. The tests pass the time to poll themselves, so nothing waits for a real
 * clock. A notification that comes due moves from pending to onDisplay, and the display callback,
 * here a recorder filling a list, hears of it only if it came due while the game ran.
 */
#include "platform/LocalDateTime.h"
#include "platform/LocalNotificationService.h"
#include "platform/NotificationSchedule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using platform::LocalDateTime;

class LocalNotificationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side out of each
        // other's files; a directory left under the same name is cleared first.
        dir = std::filesystem::temp_directory_path() /
              ("brindle-notify-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The callback writes into the fixture, so a service that holds it must not outlive the test.
    // The services here are locals of the test bodies.
    platform::LocalNotificationService::Display recorder() {
        return [this](const platform::ScheduledNotification& n) { shown.push_back(n.notification.text); };
    }
    static platform::Notification at(const std::string& time, const std::string& text) {
        platform::Notification n;
        n.title = "Velmoria Poker";
        n.text = text;
        n.smallIcon = "velmoria_1";
        n.largeIcon = "velmoria_2";
        // Parse gives an empty optional for text not in its exact form, so callers must pass a
        // real date as "YYYY-MM-DD HH:MM:SS". It is read as local time, as are the times the tests
        // give to poll.
        n.fireTime = *LocalDateTime::Parse(time);
        return n;
    }

    std::filesystem::path dir;
    std::vector<std::string> shown;
};

TEST_F(LocalNotificationServiceTest, TheScheduleOutlivesTheGameInItsFile) {
    {
        // The inner scope destroys this service before the next one opens, so the two share
        // nothing but the file.
        platform::LocalNotificationService service(dir, recorder());
        service.RegisterNotificationChannel({"Velmoria_notification", "Velmoria Poker", "app notifications", platform::NotificationImportance::High});
        service.SendNotification(at("2030-05-02 19:10:00", "Unlock new Tables"), "Velmoria_notification");
    }
    // The comparison is exact: the owner may read and write, and no bit is set for group or
    // others.
    EXPECT_EQ(std::filesystem::status(dir / "notifications.json").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    platform::LocalNotificationService again(dir, recorder());
    ASSERT_EQ(again.pending().size(), 1u);
    const auto& n = again.pending()[0];
    EXPECT_EQ(n.channelId, "Velmoria_notification");
    EXPECT_EQ(n.notification.text, "Unlock new Tables");
    EXPECT_EQ(n.notification.largeIcon, "velmoria_2");
    EXPECT_EQ(LocalDateTime::ToText(n.notification.fireTime), "2030-05-02 19:10:00");

    again.CancelAllScheduledNotifications();
    // A further service reads the file again, which shows that the cancelling was saved and not
    // only done in memory.
    EXPECT_TRUE(platform::LocalNotificationService(dir).pending().empty());
}

// A damaged or edited file: numbers that are not whole ints make it unreadable, and a next id
// behind the ids it holds moves past them, so a new notification never shares one.
TEST(NotificationScheduleTest, AFileIsReadOnlyWithIdsItCanKeepApart) {
    // 4.4e28 and 9999999999 do not fit an int, and 1.5 is not whole. 2147483647 does fit, but it
    // is the largest int and leaves no higher id for the next notification.
    for (const char* text : {R"({"nextId": 4.4e28})", R"({"nextId": 1.5})", R"({"scheduled": [{"id": 9999999999, "fireTime": "2030-01-01T00:00Z"}]})",
                             R"({"scheduled": [{"id": 2147483647, "fireTime": "2030-01-01T00:00Z"}]})"})
        EXPECT_FALSE(platform::NotificationSchedule::FromJson(text)) << text;
    auto schedule = platform::NotificationSchedule::FromJson(
        R"({"nextId": 1, "scheduled": [{"id": 1, "fireTime": "2030-01-01T00:00Z"}], "displayed": [{"id": 5, "fireTime": "2029-01-01T00:00Z"}]})");
    ASSERT_TRUE(schedule);
    // The highest id held is 5, among the displayed ones, so the next is 6 although the file says
    // 1. Ids on display count as well as scheduled ones.
    EXPECT_EQ(schedule->Send({}, "c"), 6);
}

TEST_F(LocalNotificationServiceTest, ANotificationDueWhileTheGameRunsIsShownOnce) {
    platform::LocalNotificationService service(dir, recorder());
    service.SendNotification(at("2030-05-02 19:10:00", "Dealer is ready place your bets"), "Velmoria_notification");
    service.poll(*LocalDateTime::Parse("2030-05-02 19:09:59"));
    EXPECT_TRUE(shown.empty());
    // The exact second of the fire time already counts as due; the poll a second later must not
    // show it again.
    service.poll(*LocalDateTime::Parse("2030-05-02 19:10:00"));
    service.poll(*LocalDateTime::Parse("2030-05-02 19:10:01"));
    EXPECT_EQ(shown, (std::vector<std::string>{"Dealer is ready place your bets"}));
    EXPECT_TRUE(service.pending().empty());
    EXPECT_EQ(service.onDisplay().size(), 1u);
    service.CancelAllDisplayedNotifications();
    EXPECT_TRUE(platform::LocalNotificationService(dir).onDisplay().empty());
}

TEST_F(LocalNotificationServiceTest, OneThatFellDueWhileTheGameWasClosedIsNotShownLate) {
    // This temporary service is gone at the end of the statement, which leaves the game closed
    // with the notification still scheduled.
    platform::LocalNotificationService(dir).SendNotification(at("2030-05-02 19:10:00", "Unlock new Tables"), "Velmoria_notification");
    platform::LocalNotificationService service(dir, recorder());
    // The first poll comes 12 h 50 min after the fire time. The notification still moves to
    // onDisplay, but the callback is not called for it.
    service.poll(*LocalDateTime::Parse("2030-05-03 08:00:00"));
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(service.pending().empty());
    EXPECT_EQ(service.onDisplay().size(), 1u);
}

TEST_F(LocalNotificationServiceTest, AnUnreadableFileStartsAnEmptySchedule) {
    // One text is not JSON at all, one has an id of the wrong type and one has a fire time that
    // does not parse.
    for (const std::string text : {"not json", R"({"scheduled": [{"id": "x"}]})", R"({"scheduled": [{"fireTime": "soon"}]})"}) {
        std::ofstream(dir / "notifications.json") << text;
        platform::LocalNotificationService service(dir, recorder());
        EXPECT_TRUE(service.pending().empty()) << text;
        service.SendNotification(at("2030-05-02 19:10:00", "Unlock new Tables"), "c");
        // The bad file must not block later saves: the new notification is written and is the only
        // one read back.
        EXPECT_EQ(platform::LocalNotificationService(dir).pending().size(), 1u) << text;
    }
}

} // namespace
