#pragma once
// Connections to one database, opened as requests need them up to a limit and kept for the next
// request. A request past the limit waits for one to come back (counted in waits(), which
// GET /metrics shows). A connection given back broken means the database went away: it is
// dropped with every idle one, whose sockets are dead too, and later requests open new ones.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace server {

template <class Connection>
class ConnectionPool {
public:
    using Open = std::function<std::unique_ptr<Connection>()>;

    ConnectionPool(std::size_t limit, Open open) : limit_(std::max<std::size_t>(limit, 1)), open_(std::move(open)) {}
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    // An idle connection, else a new one while under the limit, else the next one given back.
    // What `open` throws is thrown, and the place it would have taken is free again.
    std::unique_ptr<Connection> Take() {
        std::unique_lock lock(mutex_);
        if (idle_.empty() && opened_ >= limit_) ++waits_;
        free_.wait(lock, [this] { return !idle_.empty() || opened_ < limit_; });
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
        ++opened_;
        lock.unlock();
        try {
            return open_();
        } catch (...) {
            lock.lock();
            --opened_;
            free_.notify_one();
            throw;
        }
    }

    // Opens every connection not open yet, `width` at a time, so that no request waits for one
    // to open. What the first failed open threw is thrown once the others are in the pool.
    void OpenAll(std::size_t width) {
        std::size_t missing = 0;
        {
            std::lock_guard lock(mutex_);
            missing = limit_ - std::min(limit_, opened_);
            opened_ += missing;
        }
        std::vector<std::unique_ptr<Connection>> made(missing);
        std::vector<std::exception_ptr> failures(missing);
        const auto openEvery = [&](std::size_t first, std::size_t step) {
            for (std::size_t i = first; i < missing; i += step) {
                try {
                    made[i] = open_();
                } catch (...) {
                    failures[i] = std::current_exception();
                }
            }
        };
        width = std::clamp<std::size_t>(width, 1, std::max<std::size_t>(missing, 1));
        if (width == 1) {
            openEvery(0, 1);
        } else {
            std::vector<std::thread> openers;
            for (std::size_t t = 0; t < width; ++t) openers.emplace_back(openEvery, t, width);
            for (auto& opener : openers) opener.join();
        }
        std::exception_ptr failure;
        {
            std::lock_guard lock(mutex_);
            for (std::size_t i = 0; i < missing; ++i) {
                if (made[i]) idle_.push_back(std::move(made[i]));
                else --opened_;
                if (failures[i] && !failure) failure = failures[i];
            }
        }
        free_.notify_all();
        if (failure) std::rethrow_exception(failure);
    }

    void GiveBack(std::unique_ptr<Connection> connection, bool healthy = true) {
        std::lock_guard lock(mutex_);
        if (connection && healthy) {
            idle_.push_back(std::move(connection));
            free_.notify_one();
        } else {
            opened_ -= 1 + idle_.size();
            idle_.clear();
            free_.notify_all();
        }
    }

    std::uint64_t waits() const { return waits_; }

private:
    const std::size_t limit_;
    const Open open_;
    std::mutex mutex_;
    std::condition_variable free_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::size_t opened_ = 0;
    std::atomic<std::uint64_t> waits_{0};
};

} // namespace server
