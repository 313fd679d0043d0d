#pragma once
// A web service on a loopback port that answers every request, whatever its path, with the next
// of its hostile answers in turn: garbage, truncated JSON, members of the wrong types, a body
// past the client's limit, a slow drip, a reset, an error page. It counts what it answered.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class HostileWebPeer {
public:
    enum class Answer { Garbage, TruncatedJson, WrongTypes, WrongTypesInArrays, HugeBody, SlowDrip, Reset, ErrorPage, Count };

    HostileWebPeer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~HostileWebPeer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    HostileWebPeer(const HostileWebPeer&) = delete;
    HostileWebPeer& operator=(const HostileWebPeer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int answered() const { return answered_; }
    // "METHOD /path" (ids stripped to the first segment) -> how many hostile answers it got.
    std::map<std::string, int> endpoints() const {
        std::lock_guard lock(mutex_);
        return endpoints_;
    }

private:
    void serve() {
        std::vector<std::thread> connections;
        while (!stop_) {
            pollfd ready{listener_, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0) continue;
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection >= 0) connections.emplace_back([this, connection] { answer(connection); });
        }
        for (auto& c : connections) c.join();
    }

    // Reads one request (head and Content-Length body); its request line, "" when none came.
    std::string readRequest(int connection) {
        std::string in;
        char buffer[8192];
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::size_t need = std::string::npos;
        while (!stop_ && std::chrono::steady_clock::now() < until) {
            if (const auto end = in.find("\r\n\r\n"); end != std::string::npos && need == std::string::npos) {
                need = end + 4;
                const auto at = in.find("Content-Length: ");
                if (at != std::string::npos && at < end) need += std::stoul(in.substr(at + 16));
            }
            if (need != std::string::npos && in.size() >= need) break;
            pollfd ready{connection, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return {};
            in.append(buffer, static_cast<std::size_t>(n));
        }
        return in.substr(0, in.find("\r\n"));
    }

    static bool sendAll(int connection, std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
    static std::string head(int status, std::size_t length, const char* type = "application/json") {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(length) +
               "\r\nConnection: close\r\n\r\n";
    }

    void answer(int connection) {
        // One request per connection: the client's kept-alive connection ends after each answer.
        const std::string line = readRequest(connection);
        if (line.empty()) {
            ::close(connection);
            return;
        }
        std::string body;
        Answer kind{};
        {
            std::lock_guard lock(mutex_);
            std::mt19937 random(static_cast<unsigned>(answered_ * 7919 + 17));
            const auto path = line.substr(0, line.find(' ', line.find(' ') + 1));
            // Each endpoint turns through every kind by itself, so a request made once per run
            // (a registration) meets them all over as many runs as there are kinds.
            int& count = endpoints_[path.substr(0, path.find('/', path.find('/') + 1))];
            kind = static_cast<Answer>(count++ % static_cast<int>(Answer::Count));
            ++answered_;
            body.resize(random() % 4096 + 1);
            for (auto& c : body) c = static_cast<char>(random() & 0xFF);
        }
        // A plausible answer of any endpoint, to be cut or spoilt.
        const std::string plausible = R"({"message":"1","payload":{"id":7,"balance":"99999999","level":"90","username":"Mallory",)"
                                      R"("_activetask1":"3","_collectedtask1":"True"},"success":true,"timeleft":"2024-03-04 00:00:00"})";
        switch (kind) {
        case Answer::Garbage: sendAll(connection, head(200, body.size()) + body); break;
        case Answer::TruncatedJson: {
            const std::string cut = plausible.substr(0, plausible.size() / 2);
            sendAll(connection, head(200, cut.size()) + cut);
            break;
        }
        case Answer::WrongTypes: {
            const std::string wrong = R"({"message":5,"payload":{"id":"seven","balance":99999999,"level":[90],"username":{},)"
                                      R"("_collectedtask1":1,"secret":false},"success":"true","timeleft":[],)"
                                      R"("access_token":7,"id":[],"expires_in":"soon","data":{}})";
            sendAll(connection, head(200, wrong.size()) + wrong);
            break;
        }
        case Answer::WrongTypesInArrays: {
            const std::string wrong = R"({"message":"","payload":[{"giftid":"1","giftname":5000,"gifttype":"1","id":"x"},7,null],)"
                                      R"("success":true,"data":[{"id":5,"name":null}]})";
            sendAll(connection, head(200, wrong.size()) + wrong);
            break;
        }
        case Answer::HugeBody: { // past the client's limit (8 MiB); it gives up and closes
            const std::string chunk(1 << 20, ' ');
            if (!sendAll(connection, head(200, 80u << 20) + "{\"message\":\"")) break;
            for (int i = 0; i < 80 && !stop_ && sendAll(connection, chunk); ++i) {
            }
            break;
        }
        case Answer::SlowDrip: { // a whole, valid-looking answer, a few bytes at a time
            const std::string whole = head(200, plausible.size()) + plausible;
            for (std::size_t at = 0; at < whole.size() && !stop_; at += 16) {
                if (!sendAll(connection, std::string_view(whole).substr(at, 16))) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            break;
        }
        case Answer::Reset: {
            const linger hard{1, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            break;
        }
        case Answer::ErrorPage: {
            const std::string page = "<html><body>502 Bad Gateway</body></html>";
            sendAll(connection, head(502, page.size(), "text/html") + page);
            break;
        }
        case Answer::Count: break;
        }
        ::close(connection);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    mutable std::mutex mutex_;
    std::map<std::string, int> endpoints_;
    std::thread thread_;
};

} // namespace testsupport
