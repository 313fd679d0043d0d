#pragma once
// The notification service of tests: it keeps the schedule in memory, writes down every call in
// order ("cancel scheduled", "send Velmoria_notification", ...) and fires what is due when polled.
#include "platform/NotificationService.h"

#include <string>
#include <vector>

namespace platform {

class RecordingNotificationService : public NotificationService {
public:
    void DeleteNotificationChannel(const std::string& channelId) override;
    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;
    void CancelAllNotifications() override;
    int SendNotification(const Notification& notification, const std::string& channelId) override;

    const std::vector<ScheduledNotification>& pending() const override { return schedule.scheduled; }
    const std::vector<ScheduledNotification>& onDisplay() const override { return schedule.displayed; }
    void poll(TimePoint now) override { schedule.TakeDue(now); }

    NotificationSchedule schedule;
    std::vector<std::string> calls;
};

} // namespace platform
