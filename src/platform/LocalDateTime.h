#pragma once
// Text forms of points in time. Stored time stamps are local "yyyy-MM-dd HH:mm:ss", written by
// ToText and read back by Parse (the one pair every stored stamp goes through). Times exchanged
// with the web service are ISO 8601 with an offset, so they mean the same instant everywhere.
// Local time follows the process's time zone (TZ).
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class LocalDateTime {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static std::string ToText(TimePoint time);                   // "2024-03-09 07:05:00", local, whole seconds
    static std::optional<TimePoint> Parse(std::string_view text); // exactly that form, 1700 to 2200; nullopt otherwise

    static std::string ToIso8601(TimePoint time);                // "2024-03-09T07:05:00+01:00", local offset
    static std::string ToIso8601Utc(TimePoint time);             // "2024-03-09T06:05:00Z"
    // "yyyy-MM-ddTHH:mm[:ss[.fff]]" with "Z", "+hh:mm", "+hhmm" or "+hh"; without an offset the
    // time is local. A space may stand for the "T". Years 1700 to 2200. nullopt when it does not read.
    static std::optional<TimePoint> ParseIso8601(std::string_view text);
};

} // namespace platform
