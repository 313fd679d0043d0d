// Sockets on loopback: addresses that are not numeric are refused with the same reason by both
// ends, and a listener and a connection on either address family reach each other.
#include "platform/TcpSocket.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>

namespace platform {
namespace {

TEST(TcpSocket, AddressesThatAreNotNumericAreRefusedByConnectAndListenAlike) {
    struct Case {
        std::string ip;
        int port;
    };
    // A name that would need a lookup, ports just above and below the range 0 to 65535, an empty
    // address, and an IPv6 address with a stray letter.
    for (const Case& c : {Case{"localhost", 9000}, Case{"127.0.0.1", 65536}, Case{"127.0.0.1", -1}, Case{"", 80},
                          Case{"::1x", 80}}) {
        const std::string expected = "not a numeric IPv4 or IPv6 address and port: " + c.ip + ":" + std::to_string(c.port);
        std::string error;
        EXPECT_FALSE(TcpSocket::Connect(c.ip, c.port, {}, error).valid()) << c.ip;
        EXPECT_EQ(error, expected);
        // Without this, the second comparison could pass on the text Connect left behind.
        error.clear();
        EXPECT_FALSE(TcpSocket::Listen(c.ip, c.port, error).valid()) << c.ip;
        EXPECT_EQ(error, expected);
    }
}

TEST(TcpSocket, AListenerAndAConnectionMeetOnBothLoopbacks) {
    for (const char* ip : {"127.0.0.1", "::1"}) {
        std::string error = "untouched";
        // Port 0 lets the system choose a free port; localPort() then tells the client where to
        // connect.
        const TcpSocket listener = TcpSocket::Listen(ip, 0, error);
        // IPv4 comes first in the list, so by the time a machine without IPv6 skips here, the IPv4
        // round has already been checked.
        if (!listener.valid() && std::string(ip) == "::1") GTEST_SKIP() << "no IPv6 loopback here: " << error;
        ASSERT_TRUE(listener.valid()) << ip << ": " << error;
        EXPECT_EQ(error, "untouched") << "success leaves the caller's text alone";
        ASSERT_GT(listener.localPort(), 0);

        const TcpSocket client = TcpSocket::Connect(ip, listener.localPort(), {}, error);
        ASSERT_TRUE(client.valid()) << ip << ": " << error;
        // One thread can play both ends because the system completes the connection in the
        // listener's queue before Accept picks it up. The five seconds bound the wait if nothing
        // arrives.
        const TcpSocket server = listener.Accept(std::chrono::seconds(5));
        ASSERT_TRUE(server.valid()) << ip;
        ASSERT_TRUE(client.SendAll("ping"));
        // Larger than the message, so the 4 returned by Receive is the number of bytes that
        // arrived, not the size of the buffer.
        std::array<char, 8> got{};
        EXPECT_EQ(server.Receive(got), 4) << ip;
        EXPECT_EQ(std::string(got.data(), 4), "ping");
    }
}

} // namespace
} // namespace platform
