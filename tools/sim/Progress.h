#pragma once
// A progress bar on standard error for work that runs on several threads: drawn only on a
// terminal, and only once the work has taken a second, so short runs and pipes stay clean.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace sim {

class Progress {
public:
    // Runs work(t, done) for t = 0..threads-1, each on its own thread; each adds what it has
    // finished to `done` (out of `total`). Returns when all have ended.
    static void Run(const std::string& label, std::int64_t total, int threads, bool enabled,
                    const std::function<void(int, std::atomic<std::int64_t>&)>& work);
    // Whether standard error is a terminal.
    static bool OnTerminal();
    // The line drawn for `done` out of `total`.
    static std::string Line(const std::string& label, std::int64_t done, std::int64_t total);
};

} // namespace sim
