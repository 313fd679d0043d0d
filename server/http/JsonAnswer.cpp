/*
 * Sends errors as a JSON record with its success flag false, and takes the bearer token out of a
 * request's Authorization header.
 */
#include "server/http/JsonAnswer.h"

#include "wire/ServiceAnswer.h"
#include "wire/ServicePaths.h"

#include <strings.h>

namespace server {

void SendError(httplib::Response& response, int status, std::string_view message) {
    SendJson(response, ServiceAnswer{std::string(message), false}, status);
}

std::string BearerToken(const httplib::Request& request) {
    const std::string value = request.get_header_value(std::string(wire::ServiceHeaders::authorization));
    constexpr std::string_view prefix = wire::ServiceHeaders::bearerPrefix;
    // The scheme matches in any case. A value no longer than the prefix carries no token and
    // returns empty here.
    if (value.size() <= prefix.size() || strncasecmp(value.c_str(), prefix.data(), prefix.size()) != 0) return {};
    std::string token = value.substr(prefix.size());
    while (!token.empty() && token.back() == ' ') token.pop_back();
    while (!token.empty() && token.front() == ' ') token.erase(token.begin());
    return token;
}

} // namespace server
