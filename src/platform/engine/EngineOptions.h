#pragma once
// How an engine is set up: its clock, its screen and where local time starts.
#include <chrono>
#include <optional>
#include <string>

namespace engine {

struct EngineOptions {
    enum class Clock {
        Virtual, // each tick advances time by frameStep: tests and --fast runs
        Real     // each tick measures the time since the last one: play
    };
    Clock clock = Clock::Virtual;
    double frameStep = 1.0 / 60.0;                                // seconds per virtual frame
    int screenWidth = 1920, screenHeight = 1080;
    std::optional<std::chrono::system_clock::time_point> startTime; // local "now" at start; default: the system clock
    std::string applicationVersion = "0.0.0";                     // the version text the application shows
};

} // namespace engine
