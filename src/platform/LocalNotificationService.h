#pragma once
// The notification service of a desktop: the schedule lives in a file of the data directory
// (so `brindle --notifications` can list it after the game has closed) and a notification that
// falls due while the game runs is shown on the desktop. One that fell due while the game was
// closed counts as shown then.
#include "platform/DesktopNotifier.h"
#include "platform/NotificationService.h"

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

class LocalNotificationService : public NotificationService {
public:
    static constexpr const char* FileName = "notifications.json";
    using Display = std::function<void(const ScheduledNotification&)>;

    // Reads DIR/notifications.json when there is one; `display` shows a due notification
    // (default: the desktop's).
    explicit LocalNotificationService(std::filesystem::path dataDir, Display display = {});

    void DeleteNotificationChannel(const std::string& channelId) override;
    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;
    void CancelAllNotifications() override;
    int SendNotification(const Notification& notification, const std::string& channelId) override;

    const std::vector<ScheduledNotification>& pending() const override { return schedule_.scheduled; }
    const std::vector<ScheduledNotification>& onDisplay() const override { return schedule_.displayed; }
    void poll(TimePoint now) override;

    const std::filesystem::path& file() const { return file_; }

private:
    void save() const; // the whole schedule, replacing the file in one step

    std::filesystem::path file_;
    Display display_;
    DesktopNotifier desktop_;
    NotificationSchedule schedule_;
    bool polled_ = false;
};

} // namespace platform
