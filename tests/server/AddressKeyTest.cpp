// The key limits are counted under: one IPv6 host cannot step around them by taking a new
// address of its /64, and an IPv4 client counts the same however the socket writes it.
#include "server/http/AddressKey.h"

#include <gtest/gtest.h>

namespace server::testing {
namespace {

TEST(AddressKeyTest, KeysIpv4AsItIsAndIpv6ByItsNetwork) {
    const struct { const char* ip; const char* key; } cases[] = {
        {"203.0.113.7", "203.0.113.7"},
        {"::ffff:203.0.113.7", "203.0.113.7"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::1", "::/64"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AddressKey::Of(c.ip), c.key) << c.ip;
}

} // namespace
} // namespace server::testing
