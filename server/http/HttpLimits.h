#pragma once
// What one client may take of the HTTP layer: time to send a request, time kept while idle,
// connections at once (in all and from one address), and the threads that answer whole requests.
#include <chrono>
#include <cstddef>

namespace server {

struct HttpLimits {
    std::size_t workers = 16;                  // requests answered at once
    std::size_t maxConnections = 1000;         // more are answered 503 and closed
    std::size_t maxConnectionsPerAddress = 64; // from one AddressKey; more are answered 503 and closed
    std::chrono::milliseconds requestTimeout{10000}; // from a request's first byte to its last
    std::chrono::milliseconds readTimeout{5000};     // silence in the middle of a request
    std::chrono::milliseconds idleTimeout{5000};     // a kept-alive connection without a request
    std::chrono::milliseconds writeTimeout{5000};    // an answer the client does not take is cut
    std::size_t maxHead = 8192;
    std::size_t maxBody = 64 * 1024;
};

} // namespace server
