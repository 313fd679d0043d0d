// The operator's way of writing the live server's address.
#include "online/LiveEndpoint.h"

#include <gtest/gtest.h>

namespace {

TEST(LiveEndpoint, NumericHostsWithAPortAreReadAndEverythingElseRefused) {
    struct Case {
        const char* text;
        // For a refused text the port is a filler 0, since the loop moves on before comparing it.
        const char* ip; // nullptr: refused
        int port;
    };
    const Case cases[] = {
        {"127.0.0.1:9000", "127.0.0.1", 9000}, {"[::1]:65535", "::1", 65535}, {"[fe80::1]:1", "fe80::1", 1},
        {"::1:9000", nullptr, 0},              {"localhost:9000", nullptr, 0}, {"127.0.0.1", nullptr, 0},
        {"127.0.0.1:0", nullptr, 0},           {"127.0.0.1:65536", nullptr, 0}, {"127.0.0.1:80x", nullptr, 0},
        {"[127.0.0.1]:80", nullptr, 0},        {"", nullptr, 0},
    };
    for (const auto& c : cases) {
        const auto endpoint = LiveEndpoint::Parse(c.text);
        if (!c.ip) {
            EXPECT_FALSE(endpoint) << c.text;
            continue;
        }
        ASSERT_TRUE(endpoint) << c.text;
        EXPECT_EQ(endpoint->ip, c.ip);
        EXPECT_EQ(endpoint->port, c.port);
    }
}

} // namespace
