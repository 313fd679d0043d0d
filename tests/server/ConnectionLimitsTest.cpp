// Clients that send nothing, or trickle, or open too many connections cannot hold the service's
// threads: requests must arrive whole in time, idle connections are closed and hold no worker,
// connections beyond the cap, in all or from one address, are refused, and bodies are bounded
// by what arrives, not only by what is declared.
#include "RawSocket.h"
#include "ServiceFixture.h"

#include <thread>

namespace server::testing {
namespace {

using ConnectionLimitsTest = ServiceFixture;
BRINDLE_ON_BOTH_BACKENDS(ConnectionLimitsTest);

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

TEST_P(ConnectionLimitsTest, OneAddressHoldingAThousandConnectionsLeavesTheOthersServed) {
    ServiceOptions options = Options();
    options.maxConnectionsPerAddress = ServiceOptions{}.maxConnectionsPerAddress;
    options.idleTimeout = std::chrono::seconds(30);
    Restart(options);
    std::vector<int> held;
    for (int i = 0; i < 1000; ++i) held.push_back(ConnectFrom("127.0.0.2", service->port()));
    // The last one is past the address's cap: refused with its own message, and closed.
    const auto refusal = ReceivedUntilClosed(held.back(), 5);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->starts_with("HTTP/1.1 503 ")) << *refusal;
    EXPECT_NE(refusal->find("too many connections from your address"), std::string::npos) << *refusal;
    // One that sends its request at once gets the refusal too, not a reset.
    const std::string eager = RequestFrom("127.0.0.2", service->port(), "GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(eager.starts_with("HTTP/1.1 503 ")) << eager;

    const auto started = std::chrono::steady_clock::now();
    const std::string answer = RequestFrom("127.0.0.3", service->port(), "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 2);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 ")) << answer;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // The connections within the cap are served as ever.
    ASSERT_TRUE(Send(held.front(), "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    const auto first = ReceivedUntilClosed(held.front(), 5);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->starts_with("HTTP/1.1 200 ")) << *first;

    int refusedLines = 0;
    for (const auto& line : logLines()) refusedLines += line.starts_with("- - 503 - ms ") && line.find("127.0.0.2 has 64 open") != std::string::npos;
    EXPECT_EQ(refusedLines, 1000 - 64 + 1) << "each refused connection is logged with its address";

    // As they close, the address may connect again.
    for (const int fd : held) ::close(fd);
    std::string again;
    for (int attempt = 0; attempt < 20 && !again.starts_with("HTTP/1.1 200 "); ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        again = RequestFrom("127.0.0.2", service->port(), "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    }
    EXPECT_TRUE(again.starts_with("HTTP/1.1 200 ")) << again;
}

TEST_P(ConnectionLimitsTest, ChunkExtensionsAndTrailersCountTowardTheBodyCapAndAreRefusedAtOnce) {
    const std::string head = "POST /usercreate HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    std::string extensions; // 200 KB of extensions around 200 bytes of data
    for (int i = 0; i < 200; ++i) extensions += "1;pad=" + std::string(1000, 'e') + "\r\nx\r\n";
    std::string trailers = "1\r\nx\r\n0\r\n";
    for (int i = 0; i < 200; ++i) trailers += "X-Pad: " + std::string(1000, 't') + "\r\n";
    for (const std::string& padded : {extensions, trailers}) {
        const int fd = Connect(service->port());
        // Only the first 70 KB are sent: the answer comes before the rest, which never follows.
        ASSERT_TRUE(Send(fd, head + padded.substr(0, 70 * 1024)));
        const auto answer = ReceivedUntilClosed(fd, 5);
        ::close(fd);
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->starts_with("HTTP/1.1 413 ")) << *answer;
    }
    // The refusals are logged like answers, with what could be read of the request.
    int logged = 0;
    for (const auto& line : logLines()) logged += line == "POST /usercreate 413 - ms written";
    EXPECT_EQ(logged, 2);
    EXPECT_EQ(Get("/")->status, 200);
}

TEST_P(ConnectionLimitsTest, ClientsThatNeverReadTheBoardHoldNoWorkerAndTheirAnswersAreCut) {
    ServiceOptions options = Options();
    options.threads = 4;
    // Far longer than a probe may take: a worker held until the deadline would keep every probe
    // waiting past it, while a loaded sanitized run still answers well within the probe's bound.
    options.writeTimeout = std::chrono::seconds(12);
    Restart(options);
    std::vector<Player> players;
    for (int i = 0; i < 100; ++i) {
        players.push_back(Register());
        ASSERT_EQ(UpdateSession(players.back(), Session("Player " + std::to_string(i) + " of the long board", 1000 + i)), 200);
    }
    // Each pipelines more board answers (43 KB each) than loopback's socket buffers take, and
    // the workers are busy with them for longer than the idle time-out: waiting requests are
    // not idle ones.
    const std::string board = "GET /userleaderboard/1/" + std::to_string(players.front().id) + " HTTP/1.1\r\nHost: x\r\n\r\n";
    std::string pipelined;
    for (int i = 0; i < 120; ++i) pipelined += board;
    std::vector<int> stuck;
    for (int i = 0; i < 100; ++i) {
        stuck.push_back(ConnectFrom("127.0.0.1", service->port(), 1024));
        ASSERT_TRUE(Send(stuck.back(), pipelined));
    }
    for (int probe = 0; probe < 10; ++probe) {
        httplib::Client fresh("127.0.0.1", service->port()); // a new connection, as a newcomer's
        fresh.set_read_timeout(std::chrono::seconds(6));
        const auto started = std::chrono::steady_clock::now();
        const auto answer = fresh.Get("/");
        ASSERT_TRUE(answer) << "probe " << probe << ": " << httplib::to_string(answer.error());
        EXPECT_EQ(answer->status, 200);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(6)) << "probe " << probe;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // Past the write deadline each of them has one answer cut, and the log says so.
    const auto cutLines = [&] {
        int cut = 0;
        for (const auto& line : logLines())
            cut += line.starts_with("GET /userleaderboard/1/") && line.find(" cut at the write deadline after ") != std::string::npos;
        return cut;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (cutLines() < 100 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(cutLines(), 100);
    for (const int fd : stuck) ::close(fd);
}

} // namespace
} // namespace server::testing
