/*
 * Goes back to midnight of the day, then by the days since Monday: a Wednesday at 15:00 loses 15
 * hours and 2 days.
 */
#include "server/support/LeaderboardWeek.h"

#include <chrono>

namespace server {

std::int64_t LeaderboardWeek::StartOf(std::int64_t unixSeconds) {
    using namespace std::chrono;
    const sys_days day = floor<days>(sys_seconds{seconds{unixSeconds}});
    const auto sinceMonday = (weekday{day} - Monday).count(); // 0 on Monday, 6 on Sunday
    return duration_cast<seconds>((day - days{sinceMonday}).time_since_epoch()).count();
}

} // namespace server
