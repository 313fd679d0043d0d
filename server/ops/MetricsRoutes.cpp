#include "server/ops/MetricsRoutes.h"

#include "server/admin/AdminAccess.h"
#include "server/service/ServiceContext.h"

#include <arpa/inet.h>

namespace server {
namespace {

bool IsLoopback(const std::string& address) {
    in_addr v4{};
    if (::inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (::inet_pton(AF_INET6, address.c_str(), &v6) != 1) return false;
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    // ::ffff:127.x.y.z
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

} // namespace

bool MetricsRoutes::MayRead(const std::string& remoteAddress, std::string_view authorization, const AdminAccess& access) {
    if (IsLoopback(remoteAddress)) return true;
    return authorization.starts_with("Bearer ") && access.TokenMatches(authorization.substr(7));
}

void MetricsRoutes::Register(httplib::Server& http, ServiceContext& context, const std::string& adminToken) {
    http.Get("/metrics", [&context, access = AdminAccess(adminToken)](const httplib::Request& request, httplib::Response& response) {
        if (!MayRead(request.remote_addr, request.get_header_value("Authorization"), access)) {
            response.status = 401;
            response.set_header("WWW-Authenticate", "Bearer");
            response.set_content("the metrics are for this machine, or for the admin token\n", "text/plain");
            return;
        }
        response.set_header("Cache-Control", "no-store");
        response.set_content(context.metrics.Render(), "text/plain; version=0.0.4; charset=utf-8");
    });
}

} // namespace server
