#pragma once
// The service's notion of now, injected so tests can stand on any date and cross a week.
#include <chrono>
#include <cstdint>
#include <functional>

namespace server {

using ServiceClock = std::function<std::chrono::system_clock::time_point()>;

inline std::int64_t UnixSeconds(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

} // namespace server
