/*
 * Makes local date-time texts from one replaceable clock: the stamp makers start from Now(), which
 * falls back to the system clock while SetClock has given no function.
 */
#include "profile/PlayerTimeStamps.h"

#include <chrono>
#include <ctime>
#include <utility>

PlayerTimeStamps::TimePoint PlayerTimeStamps::Now() {
    return clock_ ? clock_() : std::chrono::system_clock::now();
}

void PlayerTimeStamps::SetClock(std::function<TimePoint()> source) { clock_ = std::move(source); }

std::string PlayerTimeStamps::HoursAgo(double hours) {
    // Elapsed time, fractions included, so 24 hours can differ from DayAgo across a summer-time
    // change.
    const auto offset = std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double, std::ratio<3600>>(hours));
    return platform::LocalDateTime::ToText(Now() - offset);
}

// Calendar arithmetic in local time, so a summer-time change shifts neither midnight nor the
// clock time of "yesterday".
std::string PlayerTimeStamps::StartOfYesterday() { return yesterday(true); }

std::string PlayerTimeStamps::DayAgo() { return yesterday(false); }

std::string PlayerTimeStamps::yesterday(bool atMidnight) {
    const std::time_t now = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&now, &local);
    if (atMidnight) {
        local.tm_hour = 0;
        local.tm_min = 0;
        local.tm_sec = 0;
    }
    // On the 1st this is day 0, which mktime turns into the previous month's last day.
    local.tm_mday -= 1;
    // -1 makes mktime work out summer time for that day instead of reusing today's flag.
    local.tm_isdst = -1;
    return platform::LocalDateTime::ToText(std::chrono::system_clock::from_time_t(std::mktime(&local)));
}

bool PlayerTimeStamps::IsTimeStamp(std::string_view text) { return platform::LocalDateTime::Parse(text).has_value(); }
