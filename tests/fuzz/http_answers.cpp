// The HTTP client's handling of what a service answers: the input is the raw bytes a loopback
// peer sends back to one request. Whatever they are, the request ends, a redirect is a failed
// request, a body is never over the client's limit, and the checks that stand before the picture
// and speech decoders pass only what starts as a PNG, a JPEG or MPEG audio.
#include "fuzz/FuzzSupport.h"
#include "online/SocialPicture.h"
#include "online/TextToSpeech.h"
#include "platform/CurlHttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

constexpr std::size_t Limit = 64 * 1024;

// Answers each connection with the bytes of the current input, then closes it.
class Peer {
public:
    Peer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        FUZZ_CHECK(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
        FUZZ_CHECK(::listen(listener_, 8) == 0);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/social/1000042/picture?type=large";
        std::thread([this] { serve(); }).detach(); // lives as long as the process
    }

    void Answer(std::string bytes) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(bytes);
    }

    std::string url;

private:
    void serve() {
        for (;;) {
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            std::string head;
            char buffer[4096];
            for (int waits = 0; head.find("\r\n\r\n") == std::string::npos && waits < 100; ++waits) {
                pollfd ready{connection, POLLIN, 0};
                if (::poll(&ready, 1, 10) <= 0) continue;
                const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                head.append(buffer, static_cast<std::size_t>(got));
            }
            std::string answer;
            {
                std::lock_guard lock(mutex_);
                answer = answer_;
            }
            ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(connection);
        }
    }

    int listener_ = -1;
    std::mutex mutex_;
    std::string answer_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Peer peer;
    static platform::CurlHttpClient client([] {
        platform::CurlHttpClient::Options options;
        options.maxBodyBytes = Limit;
        return options;
    }());
    fuzz::QuietLog();
    peer.Answer(std::string(fuzz::Text(data, size)));

    auto request = platform::HttpRequest::Get(peer.url);
    request.timeoutSeconds = 3;
    const auto sent = client.Send(std::move(request));
    for (int frame = 0; frame < 20000 && !sent->isDone(); ++frame) {
        client.Poll();
        client.waitForActivity(0.01);
    }
    FUZZ_CHECK(sent->isDone());
    FUZZ_CHECK(client.inFlight() == 0);
    if (sent->isNetworkError()) {
        FUZZ_CHECK(!sent->error().empty());
        return 0;
    }
    FUZZ_CHECK(sent->responseCode() < 300 || sent->responseCode() >= 400);
    const auto body = sent->bytes();
    FUZZ_CHECK(body.size() <= Limit);
    if (SocialPicture::LooksLikePicture(body))
        FUZZ_CHECK((body[0] == 0x89 && body[1] == 'P' && body[2] == 'N' && body[3] == 'G') || (body[0] == 0xff && body[1] == 0xd8));
    if (TextToSpeech::LooksLikeMpeg(body)) FUZZ_CHECK(body[0] == 'I' || body[0] == 0xff);
    return 0;
}
