#pragma once
// The stand-in social network under /social/: login, refresh, logout, the graph requests, the
// profile picture and link sharing.
#include "server/service/ServiceContext.h"

#include <httplib.h>

namespace server {

class SocialRoutes {
public:
    static void Register(httplib::Server& http, ServiceContext& context);
};

} // namespace server
