#pragma once
// The key a client's connections and registrations are counted under: an IPv4 address as it
// is (an IPv4 address written as IPv6 too), an IPv6 address by its first 64 bits, the network
// one host is given, so that a host cannot step around its limits by taking new addresses.
#include <string>
#include <string_view>

namespace server {

class AddressKey {
public:
    // "203.0.113.7", "2001:db8:1:2::/64"; the text itself when it is no address.
    static std::string Of(std::string_view ip);
};

} // namespace server
