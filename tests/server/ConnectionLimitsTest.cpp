// Clients that send nothing, or trickle, or open too many connections cannot hold the service's
// threads: requests must arrive whole in time, idle connections are closed and hold no worker,
// and connections beyond the cap are refused.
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

// What the server sent until it closed the connection, or nullopt when it was still open
// after `seconds`.
std::optional<std::string> ReceivedUntilClosed(int fd, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string received;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0) continue;
        char buffer[512];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return received;
        received.append(buffer, static_cast<std::size_t>(got));
    }
    return std::nullopt;
}

bool Send(int fd, std::string_view text) { return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size()); }

TEST_P(ConnectionLimitsTest, SilentAndHalfSentRequestsAreTimedOut) {
    const int silent = Connect(service->port());
    const int halfSent = Connect(service->port());
    ASSERT_TRUE(Send(halfSent, "PATCH /usersession/1 HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"user"));
    EXPECT_EQ(ReceivedUntilClosed(silent, 5), "") << "an idle connection is closed without an answer";
    const auto answer = ReceivedUntilClosed(halfSent, 5);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->starts_with("HTTP/1.1 408 ")) << *answer;
    ::close(silent);
    ::close(halfSent);
    EXPECT_EQ(Get("/")->status, 200);
}

TEST_P(ConnectionLimitsTest, AClientTricklingItsRequestIsCutOffAtTheRequestDeadline) {
    ServiceOptions options = Options();
    options.requestTimeout = std::chrono::milliseconds(1000);
    options.readTimeout = std::chrono::milliseconds(1000);
    Restart(options);
    const int trickle = Connect(service->port());
    const std::string request = "GET / HTTP/1.1\r\nHost: x\r\nX-Padding: " + std::string(100, 'p') + "\r\n\r\n";
    // One byte every 100 ms: never silent for the read time-out, far over the request deadline.
    bool cutOff = false;
    for (std::size_t i = 0; i < request.size() && !cutOff; ++i) {
        cutOff = !Send(trickle, request.substr(i, 1));
        pollfd wait{trickle, POLLIN, 0};
        if (::poll(&wait, 1, 100) > 0) cutOff = true;
    }
    ASSERT_TRUE(cutOff) << "the whole trickled request was taken";
    const auto answer = ReceivedUntilClosed(trickle, 5);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->starts_with("HTTP/1.1 408 ")) << *answer;
    ::close(trickle);
}

TEST_P(ConnectionLimitsTest, IdleConnectionsHoldNoWorker) {
    ServiceOptions options = Options();
    options.threads = 2;
    options.idleTimeout = std::chrono::seconds(20);
    Restart(options);
    std::vector<int> silent;
    for (int i = 0; i < 6; ++i) silent.push_back(Connect(service->port()));
    // A slow request too: its bytes so far hold no worker either.
    ASSERT_TRUE(Send(silent.front(), "POST /usercreate HTTP/1.1\r\nHost: x\r\nContent-Length: 50\r\n\r\n{"));
    client->set_read_timeout(std::chrono::seconds(5));
    const auto answer = Get("/");
    ASSERT_TRUE(answer) << "every worker is held by an idle connection";
    EXPECT_EQ(answer->status, 200);
    for (const int fd : silent) ::close(fd);
}

TEST_P(ConnectionLimitsTest, ConnectionsOverTheCapAreRefusedAndTheCapFreesAsTheyClose) {
    ServiceOptions options = Options();
    options.maxConnections = 3;
    options.idleTimeout = std::chrono::seconds(20);
    Restart(options);
    client.reset();
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) held.push_back(Connect(service->port()));
    const int over = Connect(service->port());
    const auto refusal = ReceivedUntilClosed(over, 5);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->starts_with("HTTP/1.1 503 ")) << *refusal;
    EXPECT_NE(refusal->find("\"success\":false"), std::string::npos);
    ::close(over);

    for (const int fd : held) ::close(fd);
    // The server sees the closes on its own time; a few tries, bounded.
    httplib::Client fresh("127.0.0.1", service->port());
    fresh.set_read_timeout(std::chrono::seconds(2));
    int status = 0;
    for (int attempt = 0; attempt < 20 && status != 200; ++attempt) {
        const auto result = fresh.Get("/");
        status = result ? result->status : 0;
        if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(status, 200);
}

} // namespace
} // namespace server::testing
