#pragma once
// The service's routes, made from the paths of wire::ServicePaths so that the client and the
// service cannot drift apart: a path ending in "/" takes one id segment after it.
#include <string>
#include <string_view>

namespace server {

// The pattern httplib routes on: "usersession/" -> "/usersession/(.*)".
inline std::string RoutePattern(std::string_view path) {
    std::string route = "/" + std::string(path);
    if (path.ends_with('/')) route += "(.*)";
    return route;
}

// The template Metrics labels answers with: "usersession/" -> "/usersession/:id".
inline std::string RouteTemplate(std::string_view path) {
    std::string route = "/" + std::string(path);
    if (path.ends_with('/')) route += ":id";
    return route;
}

} // namespace server
