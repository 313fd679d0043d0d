#pragma once
// Keeps one daily reminder scheduled with the device's notification service: 19:10 local time,
// today or tomorrow, with a line drawn from six. Made with the start-up scene (loading the player
// record may cancel through it) and kept across every scene.
#include "platform/engine/Component.h"

#include <array>
#include <chrono>
#include <string>

class NotificationManagerAndroid : public engine::Component {
public:
    static inline NotificationManagerAndroid* Instance = nullptr;

    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr const char* ReminderChannel = "Velmoria_notification";
    static constexpr const char* CustomChannel = "Velmoria_notification1";
    static constexpr const char* ChannelName = "Brindle Poker";
    static constexpr const char* ChannelDescription = "app notifications";
    static constexpr const char* ReminderTitle = "Brindle Poker"; // the ids above stay as the devices know them
    static constexpr const char* CustomTitle = "Brindle Live";
    static constexpr const char* SmallIcon = "velmoria_1";
    static constexpr const char* LargeIcon = "velmoria_2";

    bool isNotificationEnabled = true;          // may schedule at start; cleared by a record whose setting is off
    std::array<std::string, 6> NotificationMsg; // the reminder texts, filled at start
    int HR = 19;                                // the reminder's hour and minute, local time
    int Min = 10;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SendNotificationAndroid();             // the one reminder, replacing whatever was scheduled or shown
    void RescheduleAllNotification();
    static void CancleNotification();           // everything scheduled and on display
    void CheckPlayerNotificationStatus();       // a record with notifications off: nothing scheduled
    void SendCustomeNotification(int Hour, int min, const std::string& NotificationMessage);

    // Today at hour:minute:00 local time, or the same time tomorrow when `now` is later.
    static TimePoint NextFireTime(TimePoint now, int hour, int minute);

    static void Reset();
};
