/*
 * Parses a peer's address text as IPv6 and prints it back, so different spellings give one key.
 */
#include "server/http/AddressKey.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace server {

std::string AddressKey::Of(std::string_view ip) {
    const std::string text(ip);
    in6_addr v6{};
    // Plain IPv4 text fails the IPv6 parse as well and comes back unchanged.
    if (::inet_pton(AF_INET6, text.c_str(), &v6) != 1) return text;
    char out[INET6_ADDRSTRLEN] = "";
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        in_addr v4{};
        std::memcpy(&v4, v6.s6_addr + 12, 4);
        ::inet_ntop(AF_INET, &v4, out, sizeof out);
        return out;
    }
    std::memset(v6.s6_addr + 8, 0, 8);
    ::inet_ntop(AF_INET6, &v6, out, sizeof out);
    return std::string(out) + "/64";
}

} // namespace server
