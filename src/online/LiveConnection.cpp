/*
 * Lets one thread wait for another's connection result or sleep until stopped, with state, stop
 * flag and closing guarded by one mutex.
 */
#include "online/LiveConnection.h"

void LiveConnection::SetState(State state) {
    {
        std::lock_guard lock(mutex_);
        state_ = state;
    }
    changed_.notify_all();
}

LiveConnection::State LiveConnection::WaitWhileConnecting() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_ != State::Connecting || stop_.load(); });
    return stop_.load() ? State::Over : state_;
}

void LiveConnection::Nap(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, time, [this] { return stop_.load(); });
}

bool LiveConnection::SetSocket(platform::TcpSocket socket) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    socket_ = std::move(socket);
    return true;
}

bool LiveConnection::Close() {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    closed_ = true;
    socket_.Shutdown();
    return true;
}

void LiveConnection::RequestStop() {
    {
        std::lock_guard lock(mutex_);
        // Although stop_ is atomic, it is set under the mutex: otherwise a waiter could test its
        // predicate, miss the change, and then sleep through the notification.
        stop_ = true;
    }
    changed_.notify_all();
}
