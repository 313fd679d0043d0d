#pragma once
// The port in the "listening on http://127.0.0.1:PORT/ ..." line a started brindle-server logs,
// read back by whoever starts the program and reads its output (the tests, brindle-load).
// Header only, so a program can read it without linking the service.
#include <charconv>
#include <string_view>
#include <system_error>

namespace server {

// The port of the first such line in `log`; 0 when there is none.
inline int ListeningPort(std::string_view log) {
    constexpr std::string_view prefix = "listening on http://127.0.0.1:";
    for (auto at = log.find(prefix); at != std::string_view::npos; at = log.find(prefix, at + 1)) {
        const char* digits = log.data() + at + prefix.size();
        const char* end = log.data() + log.size();
        int port = 0;
        const auto [after, error] = std::from_chars(digits, end, port);
        if (error == std::errc() && after != digits && after != end && *after == '/' && port > 0) return port;
    }
    return 0;
}

} // namespace server
