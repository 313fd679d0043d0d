/*
 * Keeps a notification schedule in memory and mirrors it to a JSON file. The constructor loads the
 * file, each changing call edits the schedule and then saves it whole, and poll moves due entries
 * to the displayed list and hands them to the display function. A failed save is only logged, so
 * the change still holds in memory for the rest of the run.
 */
#include "platform/LocalNotificationService.h"

#include "platform/TextFile.h"
#include "platform/engine/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

LocalNotificationService::LocalNotificationService(std::filesystem::path dataDir, Display display)
    : file_(std::move(dataDir) / FileName), display_(std::move(display)) {
    // The default captures this, so the object must stay at its address for as long as display_
    // may be called.
    if (!display_) display_ = [this](const ScheduledNotification& n) { desktop_.Show(n.notification.title, n.notification.text); };
    if (auto text = TextFile::ReadAll(file_)) {
        if (auto read = NotificationSchedule::FromJson(*text)) schedule_ = std::move(*read);
        else engine::Log::Warning("the notification schedule " + file_.string() + " does not read; starting empty");
    }
}

void LocalNotificationService::DeleteNotificationChannel(const std::string& channelId) {
    schedule_.DeleteChannel(channelId);
    save();
}

void LocalNotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
    schedule_.RegisterChannel(channel);
    save();
}

void LocalNotificationService::CancelAllScheduledNotifications() {
    schedule_.scheduled.clear();
    save();
}

void LocalNotificationService::CancelAllDisplayedNotifications() {
    schedule_.displayed.clear();
    save();
}

void LocalNotificationService::CancelAllNotifications() {
    schedule_.scheduled.clear();
    schedule_.displayed.clear();
    save();
}

int LocalNotificationService::SendNotification(const Notification& notification, const std::string& channelId) {
    const int id = schedule_.Send(notification, channelId);
    save();
    return id;
}

void LocalNotificationService::poll(TimePoint now) {
    desktop_.Reap();
    // The list is in fire order, so looking at the front is enough, and a frame with nothing due
    // does not rewrite the file.
    if (schedule_.scheduled.empty() || schedule_.scheduled.front().notification.fireTime > now) {
        // Set here as well: otherwise the first notification to fall due later in this run would
        // be taken for one missed while the game was closed.
        polled_ = true;
        return;
    }
    // These are copies, so a display function that changes the schedule does not disturb the loop
    // below.
    const auto due = schedule_.TakeDue(now);
    // At the first poll, what is due fell due while the game was closed: not shown again now.
    if (polled_)
        for (const auto& n : due) display_(n);
    polled_ = true;
    save();
}

void LocalNotificationService::save() const {
    // Written beside the file and renamed over it, so a crash leaves the old or the new schedule.
    const std::filesystem::path temporary = file_.string() + ".tmp";
    const std::string text = schedule_.ToJson();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool written = fd >= 0;
    if (written) {
        std::size_t done = 0;
        // write may take only part of the text, so the loop goes on from the count already done.
        while (written && done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n > 0) done += static_cast<std::size_t>(n);
            else written = false;
        }
        // Some write errors surface only at close, so its result counts before the old file is
        // replaced.
        if (::close(fd) != 0) written = false;
    }
    if (!written || std::rename(temporary.c_str(), file_.c_str()) != 0) {
        ::unlink(temporary.c_str());
        engine::Log::Warning("cannot write the notification schedule " + file_.string());
    }
}

} // namespace platform
