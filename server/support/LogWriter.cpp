#include "server/support/LogWriter.h"

#include <cerrno>
#include <unistd.h>

namespace server {

LogWriter::LogWriter(int fd, std::chrono::milliseconds delay, std::size_t maxPending)
    : fd_(fd), delay_(delay), maxPending_(maxPending), thread_([this] { Run(); }) {}

LogWriter::~LogWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void LogWriter::Write(std::string_view line) {
    bool first = false;
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return pending_.empty() || pending_.size() + line.size() < maxPending_; });
        first = pending_.empty();
        pending_.append(line);
        pending_.push_back('\n');
    }
    // Only the first line of a batch wakes the thread; the rest ride along.
    if (first) wake_.notify_one();
}

void LogWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
        // Gather the lines of the next few milliseconds into the same write.
        if (!stopping_) wake_.wait_for(lock, delay_, [&] { return stopping_; });
        std::string batch;
        batch.swap(pending_);
        const bool last = stopping_;
        lock.unlock();
        room_.notify_all();
        Put(batch);
        lock.lock();
        if (last && pending_.empty()) return;
    }
}

void LogWriter::Put(std::string_view text) const {
    while (!text.empty()) {
        const ssize_t n = ::write(fd_, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return; // nowhere to write: the lines are given up, the server goes on
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace server
