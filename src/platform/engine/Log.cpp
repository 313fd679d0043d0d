/*
 * Sends each line to the installed sink, or to standard error when there is none. The on/off
 * switch and the sink form one process-wide state, read and changed under one lock.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    Log::Sink sink;
};

// The live client's worker threads log too; one line at a time, whatever thread writes it.
std::recursive_mutex& lock() {
    // Recursive because the sink runs with the lock held: a sink that calls back into Log on the
    // same thread would deadlock on a plain mutex.
    static std::recursive_mutex m;
    return m;
}

LogState& state() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState s;
    return s;
}

void writeToStderr(LogLevel level, std::string_view line) {
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    // A string_view need not end in a zero byte, so its length is passed as the precision, which
    // printf takes as an int.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
}

} // namespace

void Log::Write(LogLevel level, std::string_view line) {
    std::lock_guard guard(lock());
    auto& s = state();
    if (!s.enabled) return;
    if (s.sink) s.sink(level, line);
    else writeToStderr(level, line);
}

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }
void Log::SetEnabled(bool on) {
    std::lock_guard guard(lock());
    state().enabled = on;
}
bool Log::enabled() {
    std::lock_guard guard(lock());
    return state().enabled;
}
void Log::SetSink(Sink sink) {
    std::lock_guard guard(lock());
    state().sink = std::move(sink);
}
void Log::Reset() {
    std::lock_guard guard(lock());
    state() = LogState{};
}

} // namespace engine
