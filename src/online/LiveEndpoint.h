#pragma once
// The live server's address as an operator writes it: "HOST:PORT" with a numeric IPv4 host, or
// "[HOST]:PORT" with a numeric IPv6 one.
#include <optional>
#include <string>
#include <string_view>

struct LiveEndpoint {
    std::string ip;   // numeric, without brackets
    int port = 0;     // 1..65535

    static std::optional<LiveEndpoint> Parse(std::string_view text); // nothing when malformed
};
