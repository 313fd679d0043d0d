#pragma once
// Plain loopback sockets for tests that must control what a client sends, when it reads and
// from which address it comes (127.0.0.2, 127.0.0.3 ... are all this machine).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace server::testing {

// A connection to 127.0.0.1:port from `from`; a receive buffer of `receiveBuffer` bytes when
// not 0, so that a client that does not read stops the server's sending soon.
inline int ConnectFrom(const char* from, int port, int receiveBuffer = 0) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local), 0) << from;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
}

inline int Connect(int port) { return ConnectFrom("127.0.0.1", port); }

inline bool Send(int fd, std::string_view text) {
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

// What the server sent until it closed the connection, or nullopt when it was still open
// after `seconds`.
inline std::optional<std::string> ReceivedUntilClosed(int fd, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string received;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0) continue;
        char buffer[16384];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return received;
        received.append(buffer, static_cast<std::size_t>(got));
    }
    return std::nullopt;
}

// One request on a connection of its own from `from`, "Connection: close"; the whole answer.
inline std::string RequestFrom(const char* from, int port, std::string_view request, int seconds = 5) {
    const int fd = ConnectFrom(from, port);
    std::string answer;
    if (Send(fd, request)) answer = ReceivedUntilClosed(fd, seconds).value_or("(no answer in time)");
    ::close(fd);
    return answer;
}

} // namespace server::testing
