// Connections that send nothing are dropped after the read time-out, so they cannot hold the
// service's threads.
#include "ServiceFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server::testing {
namespace {

using ConnectionLimitsTest = ServiceFixture;
BRINDLE_ON_BOTH_BACKENDS(ConnectionLimitsTest);

int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
}

// True when the server closed the connection within `seconds` (whatever it answered first).
bool ClosedWithin(int fd, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0) continue;
        char buffer[512];
        if (::recv(fd, buffer, sizeof buffer, 0) <= 0) return true;
    }
    return false;
}

TEST_P(ConnectionLimitsTest, SilentAndHalfSentRequestsAreTimedOut) {
    const int silent = Connect(service->port());
    const int halfSent = Connect(service->port());
    const std::string start = "PATCH /usersession/1 HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"user";
    ASSERT_EQ(::send(halfSent, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
    EXPECT_TRUE(ClosedWithin(silent, 5));
    EXPECT_TRUE(ClosedWithin(halfSent, 5));
    ::close(silent);
    ::close(halfSent);
    EXPECT_EQ(Get("/")->status, 200);
}

} // namespace
} // namespace server::testing
