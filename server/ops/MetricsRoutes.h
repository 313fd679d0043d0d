#pragma once
// GET /metrics: the service's counters in the Prometheus text format, to callers on this machine
// (a scraper beside the server) and to others only with the admin token as a bearer token.
#include <httplib.h>

#include <string>
#include <string_view>

namespace server {

struct ServiceContext;

class AdminAccess;

class MetricsRoutes {
public:
    static void Register(httplib::Server& http, ServiceContext& context, const std::string& adminToken);
    // A caller at a loopback address, or one presenting "Bearer <admin token>".
    static bool MayRead(const std::string& remoteAddress, std::string_view authorization, const AdminAccess& access);
};

} // namespace server
