#pragma once
// Leaderboard weeks start on Monday at 00:00 UTC.
#include <cstdint>

namespace server {

class LeaderboardWeek {
public:
    static std::int64_t StartOf(std::int64_t unixSeconds);  // the Monday 00:00 UTC at or before it
};

} // namespace server
