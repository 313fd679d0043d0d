#pragma once
// A queue of message texts shared by one producer and one consumer on different threads; each
// operation holds the lock for one change only.
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

class MessageQueue {
public:
    void Enqueue(std::string message) {
        std::lock_guard lock(mutex_);
        messages_.push_back(std::move(message));
    }
    std::optional<std::string> TryDequeue() { // the oldest, if any
        std::lock_guard lock(mutex_);
        if (messages_.empty()) return std::nullopt;
        std::string oldest = std::move(messages_.front());
        messages_.pop_front();
        return oldest;
    }
    std::deque<std::string> TakeAll() {       // everything waiting, oldest first
        std::lock_guard lock(mutex_);
        return std::exchange(messages_, {});
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return messages_.size();
    }

private:
    mutable std::mutex mutex_;
    std::deque<std::string> messages_;
};
