/*
 * Swaps three signal handlers for one that raises a flag, and puts the previous ones back on
 * destruction.
 */
#include "frontends/sdl/QuitSignals.h"

namespace sdl {
namespace {

constexpr int Signals[3] = {SIGINT, SIGTERM, SIGHUP};

} // namespace

void QuitSignals::note(int) { received_.store(true); }

QuitSignals::QuitSignals() {
    // Cleared before the handlers go in, so a signal caught during setup still counts.
    received_.store(false);
    struct sigaction action {};
    action.sa_handler = &QuitSignals::note;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(Signals[i], &action, &previous_[i]);
}

QuitSignals::~QuitSignals() {
    for (int i = 0; i < 3; ++i) sigaction(Signals[i], &previous_[i], nullptr);
}

} // namespace sdl
