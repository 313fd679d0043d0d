#pragma once
// The weekly leaderboard, the friends leaderboard and one player's public data.
#include "server/service/ServiceContext.h"

#include <httplib.h>

namespace server {

class LeaderboardRoutes {
public:
    static constexpr int rows = 100;

    static void Register(httplib::Server& http, ServiceContext& context);
    // Reads the week's board before the first request asks for it.
    static void Warm(ServiceContext& context);
};

} // namespace server
