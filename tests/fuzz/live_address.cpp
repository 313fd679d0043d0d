// --live addresses as the game reads them: an address it accepts has a numeric host and a port
// in range, and written back in the operator's form it reads the same.
#include "fuzz/FuzzSupport.h"
#include "online/LiveEndpoint.h"

#include <arpa/inet.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto endpoint = LiveEndpoint::Parse(fuzz::Text(data, size));
    if (!endpoint) return 0;
    FUZZ_CHECK(endpoint->port >= 1 && endpoint->port <= 65535);
    unsigned char address[16];
    const bool v4 = ::inet_pton(AF_INET, endpoint->ip.c_str(), address) == 1;
    const bool v6 = !v4 && ::inet_pton(AF_INET6, endpoint->ip.c_str(), address) == 1;
    FUZZ_CHECK(v4 || v6);
    const std::string written = (v6 ? "[" + endpoint->ip + "]" : endpoint->ip) + ":" + std::to_string(endpoint->port);
    const auto again = LiveEndpoint::Parse(written);
    FUZZ_CHECK(again && again->ip == endpoint->ip && again->port == endpoint->port);
    return 0;
}
