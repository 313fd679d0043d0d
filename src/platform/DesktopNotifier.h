#pragma once
// Shows a notification on the desktop with notify-send, started without a shell. Where the
// program is missing nothing is shown and nothing is said; finished children are reaped at
// the next show or poll, never waited for.
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

class DesktopNotifier {
public:
    DesktopNotifier() = default;
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    void Show(const std::string& title, const std::string& text);
    void Reap(); // collects children that have ended

    static bool Available(); // notify-send is on the PATH

private:
    std::vector<pid_t> children_;
};

} // namespace platform
