#include "platform/engine/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    Log::Sink sink;
};

LogState& state() {
    static LogState s;
    return s;
}

void writeToStderr(LogLevel level, std::string_view line) {
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
}

} // namespace

void Log::Write(LogLevel level, std::string_view line) {
    auto& s = state();
    if (!s.enabled) return;
    if (s.sink) s.sink(level, line);
    else writeToStderr(level, line);
}

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }
void Log::setEnabled(bool on) { state().enabled = on; }
bool Log::enabled() { return state().enabled; }
void Log::setSink(Sink sink) { state().sink = std::move(sink); }
void Log::reset() { state() = LogState{}; }

} // namespace engine
