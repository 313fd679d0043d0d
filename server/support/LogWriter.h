#pragma once
// Lines for a file descriptor (standard error), written by a thread of their own in batches:
// a request costs no system call and no wake-up of whoever reads the log, and never waits on a
// slow reader. A line is written within `delay` of the first line of its batch; lines of
// threads never mix. At most `maxPending` bytes wait: beyond them a line waits for room, as a
// write to a full pipe would. What waits is written when the writer goes; a kill loses at most
// the last `delay` of lines.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace server {

class LogWriter {
public:
    explicit LogWriter(int fd, std::chrono::milliseconds delay = std::chrono::milliseconds(10),
                       std::size_t maxPending = std::size_t{1} << 20);
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    void Write(std::string_view line); // one line, without its newline

private:
    void Run();
    void Put(std::string_view text) const;

    int fd_;
    std::chrono::milliseconds delay_;
    std::size_t maxPending_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable room_;
    std::string pending_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace server
