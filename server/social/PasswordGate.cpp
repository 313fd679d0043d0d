/*
 * Counts running and waiting hashes under one mutex: Enter takes a place, waits for one or gives
 * up, and the Slot it returns frees the place when destroyed.
 */
#include "server/social/PasswordGate.h"

#include <algorithm>

namespace server {

PasswordGate::PasswordGate(std::size_t running, std::chrono::milliseconds longestWait)
    : running_(std::max<std::size_t>(running, 1)), waitingAtMost_(4 * running_), longestWait_(longestWait) {}

PasswordGate::Slot::~Slot() {
    // A moved-from Slot has no gate, so each place is given back once.
    if (!gate_) return;
    {
        std::lock_guard lock(gate_->mutex_);
        --gate_->busy_;
    }
    gate_->freed_.notify_one();
}

std::optional<PasswordGate::Slot> PasswordGate::Enter() {
    std::unique_lock lock(mutex_);
    if (busy_ >= running_) {
        if (waiting_ >= waitingAtMost_) return std::nullopt;
        ++waiting_;
        // The wait releases the mutex, so a finishing Slot can lower busy_; the condition is
        // checked again under the lock.
        const bool free = freed_.wait_for(lock, longestWait_, [this] { return busy_ < running_; });
        --waiting_;
        if (!free) return std::nullopt;
    }
    ++busy_;
    return Slot(*this);
}

} // namespace server
