/*
 * Logs each call as a short text in calls, then applies it to the in-memory schedule, so a test
 * can check both the order of calls and the state they leave.
 */
#include "platform/RecordingNotificationService.h"

namespace platform {

void RecordingNotificationService::DeleteNotificationChannel(const std::string& channelId) {
    calls.push_back("delete channel " + channelId);
    schedule.DeleteChannel(channelId);
}

void RecordingNotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
    calls.push_back("register channel " + channel.id);
    schedule.RegisterChannel(channel);
}

void RecordingNotificationService::CancelAllScheduledNotifications() {
    calls.push_back("cancel scheduled");
    schedule.scheduled.clear();
}

void RecordingNotificationService::CancelAllDisplayedNotifications() {
    calls.push_back("cancel displayed");
    schedule.displayed.clear();
}

// Clears both lists itself instead of calling the two narrower cancel methods, so the log gains a
// single "cancel all" entry.
void RecordingNotificationService::CancelAllNotifications() {
    calls.push_back("cancel all");
    schedule.scheduled.clear();
    schedule.displayed.clear();
}

int RecordingNotificationService::SendNotification(const Notification& notification, const std::string& channelId) {
    calls.push_back("send " + channelId);
    return schedule.Send(notification, channelId);
}

} // namespace platform
