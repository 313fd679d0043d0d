#pragma once
// `co_await WaitForSecondsRealtime{s}`: resume once s seconds of real time have passed,
// whatever the time scale (the virtual clock's real time in tests and --fast runs).

namespace engine {

struct WaitForSecondsRealtime {
    double seconds = 0;
};

} // namespace engine
