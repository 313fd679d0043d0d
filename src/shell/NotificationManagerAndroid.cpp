/*
 * Builds notifications with a computed local fire time and hands them to the platform service on a
 * freshly registered channel. Awake installs a hook that the player record calls when its
 * notifications are off; it clears the enabled flag and cancels what is scheduled or shown. Start
 * then schedules the reminder if the flag is still set, so the hook has to be in place before the
 * record loads.
 */
#include "shell/NotificationManagerAndroid.h"

#include "cards/Random.h"
#include "platform/NotificationService.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "profile/LocalPlayer.h"
#include "profile/PlayerTimeStamps.h"

#include <ctime>

namespace {

platform::NotificationChannel channel(const char* id) {
    return {id, NotificationManagerAndroid::ChannelName, NotificationManagerAndroid::ChannelDescription,
            platform::NotificationImportance::High};
}

// The channel registered afresh, as the reminder and the custom notification each do.
void renewChannel(const char* id) {
    auto& service = platform::NotificationService::instance();
    service.DeleteNotificationChannel(id);
    service.RegisterNotificationChannel(channel(id));
}

} // namespace

void NotificationManagerAndroid::Awake() {
    Instance = this;
    // The player record stays free of the shell: its load reaches the reminders through this hook.
    LocalPlayer::onNotificationsDisabled = [] {
        // Instance is looked up when the hook runs, not captured, so the lambda holds no pointer
        // to a destroyed manager.
        if (Instance) Instance->CheckPlayerNotificationStatus();
        CancleNotification();
    };
}

void NotificationManagerAndroid::Start() {
    // The texts must be filled before the send below, which draws one of them; until then the
    // entries are empty strings.
    NotificationMsg = {"Stakes are high ,place your bets now.",
                       "Lets Play Brindle Poker",
                       "Big bets ...Newer tables ...waiting for you.",
                       "Unlock new Tables",
                       "Dealer is ready place your bets",
                       "Dealer is ready  bet now"};
    engine().DontDestroyOnLoad(element());
    if (isNotificationEnabled) SendNotificationAndroid();
}

void NotificationManagerAndroid::OnDestroy() {
    // A later manager may have taken over Instance and the hook in its own Awake; an older one
    // must not clear them.
    if (Instance != this) return;
    Instance = nullptr;
    LocalPlayer::onNotificationsDisabled = nullptr;
}

NotificationManagerAndroid::TimePoint NotificationManagerAndroid::NextFireTime(TimePoint now, int hour, int minute) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    local.tm_isdst = -1; // the fire time's own daylight saving, not now's
    // mktime rewrites the struct it is given, including tm_isdst, so today and tomorrow each work
    // on a copy of the untouched fields.
    std::tm today = local;
    TimePoint fire = std::chrono::system_clock::from_time_t(std::mktime(&today));
    // For 19:10, a call at 18:00 or exactly 19:10:00 gives today, and one at 20:00 gives tomorrow.
    if (now > fire) {
        std::tm tomorrow = local;
        // Day 32 of a month is fine here, since mktime carries it into the next month.
        tomorrow.tm_mday += 1;
        fire = std::chrono::system_clock::from_time_t(std::mktime(&tomorrow));
    }
    return fire;
}

void NotificationManagerAndroid::SendNotificationAndroid() {
    renewChannel(ReminderChannel);
    platform::Notification reminder;
    reminder.title = ReminderTitle;
    reminder.text = NotificationMsg[static_cast<std::size_t>(Custom::Random::Range(0, static_cast<int>(NotificationMsg.size())))];
    reminder.smallIcon = SmallIcon;
    reminder.largeIcon = LargeIcon;
    reminder.fireTime = NextFireTime(PlayerTimeStamps::Now(), HR, Min);
    auto& service = platform::NotificationService::instance();
    // Cancelling has to come before sending, or the new reminder would go too. It also drops a
    // custom notification that is still waiting.
    service.CancelAllScheduledNotifications();
    service.CancelAllNotifications();
    service.SendNotification(reminder, ReminderChannel);
}

void NotificationManagerAndroid::RescheduleAllNotification() { SendNotificationAndroid(); }

void NotificationManagerAndroid::CancleNotification() {
    auto& service = platform::NotificationService::instance();
    service.CancelAllScheduledNotifications();
    service.CancelAllDisplayedNotifications();
}

void NotificationManagerAndroid::CheckPlayerNotificationStatus() {
    isNotificationEnabled = false;
    platform::NotificationService::instance().CancelAllScheduledNotifications();
}

void NotificationManagerAndroid::SendCustomeNotification(int Hour, int min, const std::string& NotificationMessage) {
    // Cancels no scheduled notification, so the daily reminder stays in place beside this one.
    renewChannel(CustomChannel);
    platform::Notification custom;
    custom.title = CustomTitle;
    custom.text = NotificationMessage;
    custom.smallIcon = SmallIcon;
    custom.largeIcon = LargeIcon;
    custom.fireTime = NextFireTime(PlayerTimeStamps::Now(), Hour, min);
    platform::NotificationService::instance().SendNotification(custom, CustomChannel);
}

