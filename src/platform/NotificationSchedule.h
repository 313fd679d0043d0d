#pragma once
// What a local-notification service holds: its channels, the notifications waiting for their
// time and those on display. A plain record with its text form, shared by the service's
// implementations.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon; // named resources of the application
    std::string largeIcon;
    std::chrono::system_clock::time_point fireTime;
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    Notification notification;
};

class NotificationSchedule {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled; // waiting for their time, in fire order
    std::vector<ScheduledNotification> displayed; // fired and still on display
    int nextId = 1;

    void DeleteChannel(const std::string& id);
    void RegisterChannel(NotificationChannel channel);                    // replaces one of the same id
    int Send(Notification notification, const std::string& channelId);   // its id
    std::vector<ScheduledNotification> TakeDue(TimePoint now);            // due ones move to display, returned

    std::string ToJson() const;
    static std::optional<NotificationSchedule> FromJson(const std::string& text); // nullopt when it does not read
};

} // namespace platform
