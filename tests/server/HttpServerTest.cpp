// The HTTP layer on its own, with a route whose answer is larger than a socket takes at once:
// a client that does not read its answer holds no worker, the answer is cut at the write
// deadline, and the log says what became of every answer.
#include "RawSocket.h"
#include "server/http/HttpServer.h"
#include "server/http/RequestLog.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server::testing {
namespace {

// Past what loopback's socket buffers take (they grow to 4 MiB each way).
constexpr std::size_t bigAnswer = 8u << 20;

std::string BigBody() {
    std::string body(bigAnswer, ' ');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
    return body;
}

class HttpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        HttpLimits limits;
        limits.workers = 2;
        limits.writeTimeout = std::chrono::milliseconds(1500);
        http = std::make_unique<HttpServer>(limits);
        RequestLog::Attach(*http, [this](const RequestRecord& record) {
            std::lock_guard lock(mutex);
            lines.emplace_back(record.Line());
        });
        http->Get("/", [](const httplib::Request&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
        http->Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(BigBody(), "text/plain");
        });
        port = http->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        http->WidenBacklog();
        listener = std::thread([this] { http->listen_after_bind(); });
        for (int i = 0; i < 5000 && !http->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        http->stop();
        if (listener.joinable()) listener.join();
        http->Shutdown();
    }

    // The log lines that start with `start`, once `count` of them are there (waits, bounded).
    std::vector<std::string> LinesStarting(const std::string& start, std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            std::vector<std::string> found;
            {
                std::lock_guard lock(mutex);
                for (const auto& line : lines)
                    if (line.starts_with(start)) found.push_back(line);
            }
            if (found.size() >= count || std::chrono::steady_clock::now() > deadline) return found;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::unique_ptr<HttpServer> http;
    std::thread listener;
    int port = 0;
    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST_F(HttpServerTest, ClientsThatDoNotReadTheirAnswersHoldNoWorkerAndAreCutAtTheDeadline) {
    // Three times the workers; the last two reset their connections instead of waiting.
    std::vector<int> stuck;
    for (int i = 0; i < 6; ++i) {
        stuck.push_back(ConnectFrom("127.0.0.1", port, 2048));
        ASSERT_TRUE(Send(stuck.back(), "GET /big HTTP/1.1\r\nHost: x\r\n\r\n"));
    }
    httplib::Client probe("127.0.0.1", port);
    probe.set_read_timeout(std::chrono::seconds(2));
    const auto started = std::chrono::steady_clock::now();
    const auto answer = probe.Get("/");
    ASSERT_TRUE(answer) << "the workers are held by clients that do not read";
    EXPECT_EQ(answer->status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));

    for (int i = 4; i < 6; ++i) {
        const linger reset{1, 0};
        ::setsockopt(stuck[i], SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(stuck[i]);
    }
    const auto big = LinesStarting("GET /big 200 ", 6);
    ASSERT_EQ(big.size(), 6u);
    int cut = 0, lost = 0;
    for (const auto& line : big) {
        // "... cut at the write deadline after N of M bytes": some, never all of it.
        const auto after = line.find(" after ");
        ASSERT_NE(after, std::string::npos) << line;
        const std::size_t sent = std::stoul(line.substr(after + 7));
        EXPECT_LT(sent, bigAnswer) << line;
        cut += line.find(" cut at the write deadline after ") != std::string::npos;
        lost += line.find(" lost after ") != std::string::npos;
    }
    EXPECT_EQ(cut, 4);
    EXPECT_EQ(lost, 2);
    const auto probeLine = LinesStarting("GET / 200 ", 1);
    ASSERT_EQ(probeLine.size(), 1u);
    EXPECT_TRUE(probeLine[0].ends_with(" ms written")) << probeLine[0];
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(ReceivedUntilClosed(stuck[i], 2)) << "a cut answer closes its connection";
    for (int i = 0; i < 4; ++i) ::close(stuck[i]);
}

TEST_F(HttpServerTest, ALargeAnswerAndThePipelinedRequestsBehindItArriveWholeAndInOrder) {
    const int fd = ConnectFrom("127.0.0.1", port, 2048);
    ASSERT_TRUE(Send(fd, "GET /big HTTP/1.1\r\nHost: x\r\n\r\nGET / HTTP/1.1\r\nHost: x\r\n\r\n"
                         "GET /big HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    const auto received = ReceivedUntilClosed(fd, 10);
    ::close(fd);
    ASSERT_TRUE(received);
    // Three answers back to back: status, head, and a body of its Content-Length.
    std::vector<std::string> bodies;
    for (std::size_t at = 0; at < received->size();) {
        ASSERT_EQ(received->compare(at, 13, "HTTP/1.1 200 "), 0) << "at byte " << at;
        const auto headEnd = received->find("\r\n\r\n", at);
        ASSERT_NE(headEnd, std::string::npos);
        const auto length = received->find("Content-Length: ", at);
        ASSERT_LT(length, headEnd);
        const std::size_t size = std::stoul(received->substr(length + 16));
        bodies.push_back(received->substr(headEnd + 4, size));
        at = headEnd + 4 + size;
    }
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_TRUE(bodies[0] == BigBody());
    EXPECT_EQ(bodies[1], "ok");
    EXPECT_EQ(bodies[2], bodies[0]);
    const auto big = LinesStarting("GET /big 200 ", 2);
    ASSERT_EQ(big.size(), 2u);
    for (const auto& line : big) EXPECT_TRUE(line.ends_with(" ms written")) << line;
}

} // namespace
} // namespace server::testing
