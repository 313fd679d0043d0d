#pragma once
// The device's local-notification service: channels, notifications scheduled for a time, and
// cancelling what waits or is on display. Scheduling is fire-and-forget: nothing reports back.
#include "platform/ServiceSlot.h"

#include "platform/NotificationSchedule.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// instance() is the process-wide service, empty until one is installed.
class NotificationService : public ServiceSlot<NotificationService> {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~NotificationService() = default;

    virtual void DeleteNotificationChannel(const std::string& channelId) = 0;
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
    virtual void CancelAllNotifications() = 0;                 // scheduled and displayed
    virtual int SendNotification(const Notification& notification, const std::string& channelId) = 0;

    virtual const std::vector<ScheduledNotification>& pending() const = 0;  // waiting for their time
    virtual const std::vector<ScheduledNotification>& onDisplay() const = 0; // fired, not cancelled
    virtual void poll(TimePoint now) = 0;                             // fires what is due; once per frame
};

} // namespace platform
