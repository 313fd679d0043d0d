/*
 * Splits the text at its last colon and accepts it only if both the address and the port read
 * completely.
 */
#include "online/LiveEndpoint.h"

#include <arpa/inet.h>

#include <charconv>

std::optional<LiveEndpoint> LiveEndpoint::Parse(std::string_view text) {
    // An IPv6 host contains colons itself, so only the last one can separate the port.
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view host = text.substr(0, colon);
    const std::string_view portText = text.substr(colon + 1);
    const bool bracketed = host.size() >= 2 && host.front() == '[' && host.back() == ']';
    if (bracketed) host = host.substr(1, host.size() - 2);

    LiveEndpoint endpoint{std::string(host), 0};
    unsigned char address[16];
    const bool v4 = !bracketed && inet_pton(AF_INET, endpoint.ip.c_str(), address) == 1;
    const bool v6 = bracketed && inet_pton(AF_INET6, endpoint.ip.c_str(), address) == 1;
    if (!v4 && !v6) return std::nullopt;

    const auto [end, failure] = std::from_chars(portText.data(), portText.data() + portText.size(), endpoint.port);
    // "80x" fails because reading stops before the end, "70000" because it is out of range.
    if (failure != std::errc{} || end != portText.data() + portText.size() || endpoint.port < 1 || endpoint.port > 65535)
        return std::nullopt;
    return endpoint;
}
