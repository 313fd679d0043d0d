/*
 * Shows desktop notifications by starting a helper program as a child process without waiting for
 * it. Show first collects earlier children that have ended, then looks for the program on the PATH
 * and spawns it, keeping the pid so that a later Reap can clear it away.
 */
#include "platform/DesktopNotifier.h"

#include "platform/engine/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace platform {
namespace {

constexpr const char* Program = "notify-send";

} // namespace

bool DesktopNotifier::Available() {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (dir.empty()) continue;
        const std::string candidate = (std::filesystem::path(dir) / Program).string();
        if (::access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

void DesktopNotifier::Reap() {
    // With WNOHANG, waitpid returns 0 while the child still runs. Its pid (ended) and -1 (nothing
    // to wait for) both drop the entry.
    std::erase_if(children_, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

void DesktopNotifier::Show(const std::string& title, const std::string& text) {
    Reap();
    if (!Available()) return;
    std::string program = Program, app = "--app-name=Brindle Poker", end = "--";
    // "--" ends the options, so a text that starts with "-" is shown as it is.
    std::vector<char*> argv{program.data(), app.data(), end.data(), const_cast<char*>(title.c_str()),
                            const_cast<char*>(text.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both outputs go to /dev/null, so the child's messages do not mix with the game's own.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, Program, &actions, nullptr, argv.data(), environ) == 0) children_.push_back(pid);
    else engine::Log::Info("notify-send did not start");
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace platform
