#pragma once
// While one lives, SIGINT, SIGTERM and SIGHUP do not end the process at once: they are noted,
// and the window's frame loop quits the game as a second close would, so the game saves first.
#include "state/ClassWide.h"

#include <atomic>
#include <csignal>

namespace sdl {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    static bool received() { return received_.load(); }

private:
    static void note(int);
    static inline state::ClassWide<std::atomic<bool>> received_{false}; // a signal handler can reach nothing else

    struct sigaction previous_[3];
};

} // namespace sdl
