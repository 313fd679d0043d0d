// The libcurl client against a loopback peer that answers with whatever bytes a case scripts:
// garbage, truncated answers, bodies larger than allowed, slow drips and resets. Every request
// ends (never hangs, never crashes), and only a whole, well-formed answer counts as one.
#include "platform/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// What the peer does after reading a request's head: write pieces (with a pause before each),
// then close, or reset the connection.
struct Script {
    std::vector<std::string> pieces;
    std::chrono::milliseconds pause{0};
    bool reset = false;
    int lastRepeats = 1; // the last piece is sent this many times
};

// One connection at a time on a loopback port; every accepted connection gets the same script.
class ScriptedPeer {
public:
    explicit ScriptedPeer(Script script) : script_(std::move(script)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~ScriptedPeer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/userleaderboard/1/7"; }
    int connections() const { return connections_; }
    std::size_t sentBytes() const { return sentBytes_; } // what the client took before it hung up

private:
    void serve() {
        while (!stop_) {
            pollfd ready{listener_, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0) continue;
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            ++connections_;
            answer(connection);
        }
    }

    void answer(int connection) {
        std::string head;
        char buffer[4096];
        for (int waits = 0; head.find("\r\n\r\n") == std::string::npos && waits < 250 && !stop_; ++waits) {
            pollfd ready{connection, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0) continue;
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        bool open = true;
        for (std::size_t i = 0; i < script_.pieces.size() && open; ++i) {
            const std::string& piece = script_.pieces[i];
            for (int n = i + 1 == script_.pieces.size() ? script_.lastRepeats : 1; n > 0 && open && !stop_; --n) {
                std::this_thread::sleep_for(script_.pause);
                const ssize_t sent = ::send(connection, piece.data(), piece.size(), MSG_NOSIGNAL);
                open = sent >= 0;
                if (open) sentBytes_ += static_cast<std::size_t>(sent);
            }
        }
        if (script_.reset) {
            linger abort{1, 0}; // closing with a zero linger sends a reset instead of a goodbye
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        ::close(connection);
    }

    Script script_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::atomic<std::size_t> sentBytes_{0};
    std::thread thread_;
};

std::vector<std::string> OneBytePieces(const std::string& text) {
    std::vector<std::string> pieces;
    for (char c : text) pieces.emplace_back(1, c);
    return pieces;
}

const std::string Json = R"({"message":"7","payload":[],"success":true})";
const std::string GoodHead = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                             std::to_string(Json.size()) + "\r\nConnection: close\r\n\r\n";

struct HostileCase {
    const char* name;
    Script script;
    double timeoutSeconds;
};

class HostileHttpTest : public ::testing::TestWithParam<HostileCase> {};

// Polled once per frame, as the engine does; the bound is far above every case's time-out.
std::shared_ptr<WebRequest> RunToTheEnd(CurlHttpClient& client, const std::string& url, double timeoutSeconds) {
    HttpRequest request = HttpRequest::Get(url);
    request.timeoutSeconds = timeoutSeconds;
    auto sent = client.Send(std::move(request));
    for (int frame = 0; frame < 10000 && !sent->isDone(); ++frame) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return sent;
}

TEST_P(HostileHttpTest, TheRequestEndsAsANetworkErrorAndNothingElse) {
    ScriptedPeer peer(GetParam().script);
    CurlHttpClient::Options options;
    options.maxBodyBytes = 64 * 1024;
    CurlHttpClient client(options);
    const auto request = RunToTheEnd(client, peer.url(), GetParam().timeoutSeconds);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError()) << "answered " << request->responseCode() << ": " << request->text().substr(0, 80);
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(client.inFlight(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HostileHttpTest,
    ::testing::Values(
        HostileCase{"Garbage", {{"\x16\x03\x01\x02\x00 not http at all\r\n\r\n"}}, 2.0},
        HostileCase{"NothingThenClose", {{}}, 2.0},
        HostileCase{"ResetBeforeAnyAnswer", {{}, {}, true}, 2.0},
        HostileCase{"ResetHalfWayThroughTheHead", {{"HTTP/1.1 200 OK\r\nContent-Len"}, {}, true}, 2.0},
        HostileCase{"BodyShorterThanItsLength", {{GoodHead, Json.substr(0, 10)}}, 2.0},
        HostileCase{"ResetHalfWayThroughTheBody", {{GoodHead, Json.substr(0, 10)}, {}, true}, 2.0},
        HostileCase{"HugeDeclaredLength",
                    {{"HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\nConnection: close\r\n\r\n", std::string(70000, 'x')}},
                    2.0},
        HostileCase{"HugeChunkedBody",
                    {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n",
                      "8000\r\n" + std::string(0x8000, '{') + "\r\n", "8000\r\n" + std::string(0x8000, '[') + "\r\n",
                      "8000\r\n" + std::string(0x8000, '"') + "\r\n0\r\n\r\n"}},
                    2.0},
        HostileCase{"BrokenChunkSize", {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n"}}, 2.0},
        HostileCase{"DripSlowerThanTheTimeOut", {OneBytePieces(GoodHead + Json), std::chrono::milliseconds(20)}, 0.5}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// The drip that ends within the time-out is an answer like any other, whole.
TEST(HostileHttpDripTest, AnAnswerDrippedByteByByteWithinTheTimeOutArrivesWhole) {
    ScriptedPeer peer({OneBytePieces(GoodHead + Json), std::chrono::milliseconds(1)});
    CurlHttpClient client;
    const auto request = RunToTheEnd(client, peer.url(), 8.0);
    ASSERT_TRUE(request->isDone());
    ASSERT_FALSE(request->isNetworkError()) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), Json);
}

// An answer of no stated length far past the limit is refused as it arrives: the client hangs up
// after about the limit (the rest stays in the peer), instead of reading it all to throw away.
TEST(HostileHttpLimitTest, AnEndlessAnswerIsCutOffAtTheLimitAsItStreams) {
    const std::string chunk = "100000\r\n" + std::string(0x100000, 'x') + "\r\n"; // 1 MiB per chunk
    Script script{{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n", chunk}};
    script.lastRepeats = 1024; // 1 GiB
    ScriptedPeer peer(script);
    CurlHttpClient::Options options;
    options.maxBodyBytes = 1u << 20;
    CurlHttpClient client(options);
    const auto request = RunToTheEnd(client, peer.url(), 30.0);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_NE(request->error().find("larger than"), std::string::npos) << request->error();
    EXPECT_LT(peer.sentBytes(), std::size_t{64} << 20) << "the client read far past its limit";
}

// A redirect would carry the request (a login's name and password, a whole session) to wherever
// the answer points; it is a failed request instead, and the other address hears nothing.
TEST(HostileHttpRedirectTest, ARedirectEndsTheRequestAndNothingIsSentWhereItPoints) {
    ScriptedPeer elsewhere({{GoodHead + Json}});
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        ScriptedPeer peer({{"HTTP/1.1 " + std::to_string(status) + " Moved\r\nLocation: " + elsewhere.url() +
                            "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"}});
        CurlHttpClient client;
        HttpRequest post = HttpRequest::Post(peer.url(), R"({"name":"ann","password":"secret"})");
        auto sent = client.Send(std::move(post));
        for (int frame = 0; frame < 5000 && !sent->isDone(); ++frame) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(sent->isDone());
        EXPECT_TRUE(sent->isNetworkError());
        EXPECT_NE(sent->error().find(std::to_string(status)), std::string::npos) << sent->error();
        EXPECT_EQ(peer.connections(), 1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(elsewhere.connections(), 0);
}

} // namespace
} // namespace platform
