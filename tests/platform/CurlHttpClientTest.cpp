// The libcurl client against a real HTTP server on a loopback port chosen at run time.
#include "platform/CurlHttpClient.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {
namespace {

// Runs the libcurl client against a small HTTP server that each test starts in its own thread. A
// test hands a request to Send, calls Poll frame by frame until the request is done, and then
// reads its flags, status, text or bytes. Failures such as a time-out, a refused connection, an
// oversized answer or an abort all end as a done request with the network error flag, while an
// error status raises the HTTP error flag instead. The slow route waits on a flag shared between
// the test and server threads, which gives the tests a request that stays in flight.
std::string largeBody() {
    std::string body(8u << 20, '\0');
    // i * 7 repeats every 256 bytes, and i / 4096 shifts the pattern by one for each 4096-byte
    // block: byte 0 is 0 and byte 4096 is 1. A lost or swapped neighbouring block therefore
    // changes the content. Zero bytes occur too, so handling the body as a C string would cut it
    // short.
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 7 + i / 4096) & 0xff);
    return body;
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Limits how long an idle kept-alive connection can occupy the server, in seconds.
        server.set_keep_alive_timeout(1);
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        // Sends back what arrived, separated by bars. A header that was not sent leaves its field
        // empty, so two bars side by side mean "absent".
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Player") + "|" +
                                req.get_header_value("Content-Length") + "|" + req.body,
                            "text/plain");
        };
        server.Post("/echo", echo);
        server.Patch("/echo", echo);
        server.Get("/echo", echo);
        server.Get("/large", [this](const httplib::Request&, httplib::Response& res) { res.set_content(large, "audio/mpeg"); });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            // The predicate covers both a release that came before the wait and a spurious
            // wake-up. The ten-second limit lets the handler end even if nobody releases it.
            released.wait_for(lock, std::chrono::seconds(10), [this] { return release; });
            res.set_content("late", "text/plain");
        });
        // Binding happens here, before the thread starts, so the port is known by the time url()
        // is used; the thread only listens.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void TearDown() override {
        client.reset(); // closes its connections before the server goes
        // Comes before stop() and join(), since a handler still waiting for its release would hold
        // up the join until its ten seconds ran out.
        releaseSlowAnswers();
        server.stop();
        serverThread.join();
    }

    void releaseSlowAnswers() {
        // The flag is changed under the same mutex the handler waits with, so the wake-up cannot
        // slip in between its check and its wait.
        std::lock_guard lock(mutex);
        release = true;
        released.notify_all();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Polls the way the engine does, once per frame, until the request is done.
    void runFramesUntilDone(const std::shared_ptr<WebRequest>& request) {
        // With at least a millisecond per frame the limit is 20 seconds or more, which is longer
        // than the slow route can hold its answer.
        for (int frame = 0; frame < 20000 && !request->isDone(); ++frame) {
            client->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(request->isDone()) << request->request().url;
    }

    // Binds a socket to port 0, which makes the system pick a free port, reads the number back and
    // closes the socket. Nothing listens on that port afterwards, so a connection to it is
    // refused.
    static int unusedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        // The socket address holds the port in network byte order.
        return ntohs(address.sin_port);
    }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    // Guarded by mutex, because the test thread sets it while a server thread reads it.
    bool release = false;
    // Built once per test and only read after that; the /large handler reaches it through the
    // captured this pointer.
    std::string large = largeBody();
    std::unique_ptr<CurlHttpClient> client = std::make_unique<CurlHttpClient>();
};

TEST_F(CurlHttpClientTest, AGetIsAnsweredThroughPollAndNeverInsideSend) {
    auto request = client->Send(HttpRequest::Get(url("/hello")));
    // Even a loopback answer must not complete inside Send, so a caller can rely on having the
    // request in hand before it finishes.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(client->inFlight(), 1u);
    runFramesUntilDone(request);
    EXPECT_FALSE(request->isNetworkError());
    EXPECT_FALSE(request->isHttpError());
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "hello");
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(client->inFlight(), 0u);
}

TEST_F(CurlHttpClientTest, ErrorStatusesRaiseTheServerErrorFlagAndKeepTheBody) {
    for (const auto& [path, status] : {std::pair{"/missing", 404L}, std::pair{"/broken", 500L}}) {
        auto request = client->Send(HttpRequest::Get(url(path)));
        runFramesUntilDone(request);
        EXPECT_TRUE(request->isHttpError()) << path;
        EXPECT_FALSE(request->isNetworkError()) << path;
        EXPECT_EQ(request->responseCode(), status) << path;
        // /broken has no body, so the error text cannot simply be taken from the answer.
        EXPECT_FALSE(request->error().empty()) << path;
    }
    auto missing = client->Send(HttpRequest::Get(url("/missing")));
    runFramesUntilDone(missing);
    EXPECT_EQ(missing->text(), "no such thing");
}

TEST_F(CurlHttpClientTest, PostAndPatchCarryTheirHeaderAndRawUtf8Body) {
    const std::string body = R"({"username":"Grüße €","appid":"1"})";
    for (const char* method : {"POST", "PATCH"}) {
        HttpRequest r = HttpRequest::Post(url("/echo"), body).header("Content-Type", "application/json").header("X-Player", "42");
        // Post() supplies the address and the body, and only the method is replaced, so both
        // methods send the same request otherwise.
        r.method = method;
        auto request = client->Send(r);
        runFramesUntilDone(request);
        // Content-Length counts bytes, as size() does. The body has 34 characters but 38 bytes,
        // because ü and ß take two bytes each and € takes three.
        EXPECT_EQ(request->text(), std::string(method) + "|application/json|42|" + std::to_string(body.size()) + "|" + body);
    }
}

TEST_F(CurlHttpClientTest, APatchWithoutABodySaysSoAndAGetSendsNoMadeUpContentType) {
    auto patch = client->Send(HttpRequest::Patch(url("/echo")).header("Content-Type", "application/json"));
    runFramesUntilDone(patch);
    // The empty third field is the missing X-Player, and the 0 shows that an empty body is
    // announced with an explicit length.
    EXPECT_EQ(patch->text(), "PATCH|application/json||0|");
    auto post = client->Send(HttpRequest::Post(url("/echo"), "x"));
    runFramesUntilDone(post);
    // libcurl adds a form content type to a POST by default; the empty second field shows that
    // none was sent.
    EXPECT_EQ(post->text(), "POST|||1|x");
    auto get = client->Send(HttpRequest::Get(url("/echo")));
    runFramesUntilDone(get);
    // All four fields after the method are empty: a GET announces neither a content type nor a
    // length.
    EXPECT_EQ(get->text(), "GET||||");
}

TEST_F(CurlHttpClientTest, ARefusedConnectionRaisesTheNetworkErrorFlag) {
    auto request = client->Send(HttpRequest::Get("http://127.0.0.1:" + std::to_string(unusedPort()) + "/hello"));
    runFramesUntilDone(request);
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_FALSE(request->isHttpError());
    // No HTTP answer came back, so there is no status to report.
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->error().empty());
}

TEST_F(CurlHttpClientTest, ARequestOverItsTimeOutEndsAsANetworkError) {
    // 0.2 seconds is far below the ten the handler may wait, so the time-out ends this request and
    // not a late answer.
    auto request = client->Send(HttpRequest::Get(url("/slow")).timeout(0.2));
    runFramesUntilDone(request);
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
}

TEST_F(CurlHttpClientTest, TheClientsDefaultTimeOutAppliesToRequestsWithoutOne) {
    // Set before Send, and the request below names no time-out of its own.
    client->SetDefaultTimeoutSeconds(0.2);
    auto request = client->Send(HttpRequest::Get(url("/slow")));
    runFramesUntilDone(request);
    EXPECT_TRUE(request->isNetworkError());
}

TEST_F(CurlHttpClientTest, ALargeBinaryAnswerArrivesWhole) {
    auto request = client->Send(HttpRequest::Get(url("/large")).expecting(HttpRequest::Expect::Audio));
    runFramesUntilDone(request);
    ASSERT_FALSE(request->isNetworkError()) << request->error();
    // Has to stop the test on a mismatch, because the comparison below reads as many bytes from
    // large as the answer holds.
    ASSERT_EQ(request->bytes().size(), large.size());
    EXPECT_TRUE(std::equal(request->bytes().begin(), request->bytes().end(), reinterpret_cast<const std::uint8_t*>(large.data())));
}

TEST_F(CurlHttpClientTest, AnAnswerOverTheSizeLimitFailsInsteadOfFillingMemory) {
    CurlHttpClient::Options small;
    // The body from /large has 8388608 bytes, far above this limit.
    small.maxBodyBytes = 1000;
    client = std::make_unique<CurlHttpClient>(small);
    auto request = client->Send(HttpRequest::Get(url("/large")));
    runFramesUntilDone(request);
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_NE(request->error().find("larger"), std::string::npos) << request->error();
}

// The server holds the slow answer until the test releases it, so a poll() that waited for it
// would leave the fast request unanswered and the slow one done by the end of the loop.
TEST_F(CurlHttpClientTest, FramesKeepPollingAndOtherRequestsFinishWhileASlowOneIsInFlight) {
    auto slow = client->Send(HttpRequest::Get(url("/slow")));
    auto fast = client->Send(HttpRequest::Get(url("/hello")));
    int frames = 0;
    for (; frames < 20000 && !fast->isDone(); ++frames) {
        client->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(fast->isDone());
    EXPECT_EQ(fast->text(), "hello");
    // Gives the slow request further chances to finish wrongly after the fast one is done.
    for (int more = 0; more < 50; ++more) client->Poll();
    EXPECT_FALSE(slow->isDone());
    releaseSlowAnswers();
    runFramesUntilDone(slow);
    EXPECT_EQ(slow->text(), "late");
}

TEST_F(CurlHttpClientTest, AbortingStopsTheTransferAndMarksItDone) {
    auto request = client->Send(HttpRequest::Get(url("/slow")));
    client->Poll();
    request->Abort();
    // Abort takes effect at once, with no further Poll needed.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->error(), "aborted");
    EXPECT_EQ(client->inFlight(), 0u);
    // Polling has to cope with a transfer that was removed outside Poll.
    client->Poll();
}

TEST_F(CurlHttpClientTest, ShuttingTheClientDownFailsWhatIsStillInFlight) {
    auto request = client->Send(HttpRequest::Get(url("/slow")));
    client->Poll();
    // The test's own pointer keeps the request alive, so its state can still be read after the
    // client is destroyed.
    client.reset();
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    request->Abort(); // harmless once the client is gone
}

TEST_F(CurlHttpClientTest, RequestsThatCouldSmuggleHeadersOrLeaveHttpAreRefusedAtOnce) {
    HttpRequest badMethod = HttpRequest::Get(url("/hello"));
    badMethod.method = "GET /x HTTP/1.1\r\n";
    // Covers a scheme other than HTTP, line breaks in the address, the method and a header value,
    // and a space in a header name. In HTTP/1.1 a line break ends the current line, so the text
    // after it would be sent as a line of its own.
    const HttpRequest refused[] = {
        HttpRequest::Get("file:///etc/passwd"),
        HttpRequest::Get(url("/hello\r\nX-Evil: 1")),
        badMethod,
        HttpRequest::Get(url("/echo")).header("X-Player", "1\r\nX-Evil: 1"),
        HttpRequest::Get(url("/echo")).header("Bad Name", "1"),
    };
    for (const auto& r : refused) {
        auto request = client->Send(r);
        // Checked without a single Poll: a refused request is already done when Send returns,
        // unlike an accepted one.
        EXPECT_TRUE(request->isDone()) << r.url;
        EXPECT_TRUE(request->isNetworkError()) << r.url;
    }
    EXPECT_EQ(client->inFlight(), 0u);
}

} // namespace
} // namespace platform
