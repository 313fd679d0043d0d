/*
 * Runs a job on a pool of threads while the calling thread waits and redraws a progress line. The
 * workers share an atomic count of finished work, and a mutex guards the number still running and
 * the first exception. The caller returns or rethrows only after joining every thread, because the
 * workers refer to its local variables.
 */
#include "Progress.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace sim {

bool Progress::OnTerminal() { return isatty(STDERR_FILENO) == 1; }

std::string Progress::Line(const std::string& label, std::int64_t done, std::int64_t total) {
    constexpr int Width = 30;
    // A total of 0 counts as complete. The clamp keeps the bar within its width, so neither string
    // length below can go negative.
    const double share = total > 0 ? std::clamp(static_cast<double>(done) / static_cast<double>(total), 0.0, 1.0) : 1.0;
    // Rounded down: 1 of 4 gives 7 of the 30 marks and 25%.
    const int filled = static_cast<int>(share * Width);
    std::string line = label + " [" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(Width - filled), '.') + "] ";
    char tail[64];
    std::snprintf(tail, sizeof tail, "%3d%%  %lld/%lld", static_cast<int>(share * 100), static_cast<long long>(done),
                  static_cast<long long>(total));
    return line + tail;
}

void Progress::Run(const std::string& label, std::int64_t total, int threads, bool enabled,
                   const std::function<void(int, std::atomic<std::int64_t>&)>& work) {
    std::atomic<std::int64_t> done{0};
    int running = std::max(1, threads);
    std::exception_ptr failure;
    std::mutex lock;
    std::condition_variable ended;
    std::vector<std::thread> pool;
    for (int t = 0; t < std::max(1, threads); ++t)
        pool.emplace_back([&, t] {
            try {
                work(t, done);
            } catch (...) {
                const std::lock_guard held(lock);
                // Only the first failure is kept; the other threads run on to their own end.
                if (!failure) failure = std::current_exception();
            }
            const std::lock_guard held(lock);
            --running;
            ended.notify_all();
        });
    const auto start = std::chrono::steady_clock::now();
    bool drawn = false;
    for (std::unique_lock held(lock); running > 0;) {
        // Waiting releases the lock so that workers can sign off. It wakes at the latest after 100
        // ms for a redraw, or at once when the last worker ends.
        if (ended.wait_for(held, std::chrono::milliseconds(100), [&] { return running == 0; })) break;
        if (!enabled || std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) continue;
        std::fprintf(stderr, "\r%s", Line(label, done.load(), total).c_str());
        std::fflush(stderr);
        drawn = true;
    }
    for (auto& thread : pool) thread.join();
    // Draws the final count and ends the line, but only if a bar was shown.
    if (drawn) std::fprintf(stderr, "\r%s\n", Line(label, done.load(), total).c_str());
    if (failure) std::rethrow_exception(failure);
}

} // namespace sim
