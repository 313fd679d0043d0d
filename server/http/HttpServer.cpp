#include "server/http/HttpServer.h"

#include "wire/JsonRecord.h"
#include "wire/ServiceAnswer.h"
#include "server/http/AddressKey.h"
#include "server/http/Metrics.h"
#include "server/http/RequestFraming.h"
#include "server/http/RequestLog.h"
#include "server/http/RequestStream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace server {
namespace {

// httplib hands each accepted socket to its task queue; ours takes it at once, on the
// listening thread, since it only registers the connection.
class AtOnce final : public httplib::TaskQueue {
public:
    // Runs on the thread that accepts, so whatever it calls must be short or new clients wait.
    void enqueue(std::function<void()> fn) override { fn(); }
    // There is nothing to stop: no task outlives its enqueue call.
    void shutdown() override {}
};

constexpr std::chrono::milliseconds lingerAfterRefusal{2000};
constexpr std::chrono::milliseconds sweepEvery{100};

constexpr std::string_view tooManyFromAddress = "too many connections from your address; close some and try again";

// `message`: "" for the status's own.
std::string RefusalAnswer(int status, std::string_view message = {}) {
    const char* reason = "Bad Request";
    const char* own = "the request does not read";
    switch (status) {
    case 408: reason = "Request Timeout", own = "the request did not arrive in time"; break;
    case 413: reason = "Payload Too Large", own = "the body is larger than 64 KiB"; break;
    case 431: reason = "Request Header Fields Too Large", own = "the request's head is larger than 8 KiB"; break;
    case 503: reason = "Service Unavailable", own = "the service has too many connections; try again later"; break;
    default: break;
    }
    const std::string body = wire::ToJson(ServiceAnswer{message.empty() ? std::string(own) : std::string(message), false});
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// False when not all of it left.
bool SendAll(int fd, std::string_view text) {
    // Small answers into an empty socket buffer; what does not fit is the client's loss.
    while (!text.empty()) {
        const ssize_t n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

enum class Sent { all, partly, failed };

// As much of the connection's answer as the socket takes now.
Sent SendSome(HttpConnection& connection) {
    while (connection.writing()) {
        const ssize_t n = ::send(connection.fd, connection.outgoing.data() + connection.sent,
                                 connection.outgoing.size() - connection.sent, MSG_NOSIGNAL);
        if (n > 0) {
            connection.sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Sent::partly;
        return Sent::failed;
    }
    return Sent::all;
}

// Bytes the client sent that no worker has read yet: while every worker is busy a connection
// may look silent on our side only, and is neither idle nor slow.
bool BytesWaiting(int fd) {
    int waiting = 0;
    return ::ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0;
}

// Reads and drops what has arrived; true when the client has closed (or the socket failed).
bool ReadToEnd(int fd) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) continue;
        if (n < 0 && errno == EINTR) continue;
        return !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
    }
}

std::string PeerIp(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    char text[INET6_ADDRSTRLEN] = "";
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
    if (address.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    return text;
}

std::string Fate(std::string_view what, const HttpConnection& connection) {
    return std::string(what) + " after " + std::to_string(connection.sent) + " of " + std::to_string(connection.outgoing.size()) + " bytes";
}

// The line of the answer being made on this thread (httplib logs it from inside the request).
thread_local RequestRecord* heldRecord = nullptr;

const char* RefusalKind(int status) {
    switch (status) {
    case 413: return "body_too_large";
    case 431: return "head_too_large";
    case 408: return "request_timeout";
    case 400: return "unreadable_request";
    default: return "refused";
    }
}

} // namespace

// Both descriptors must exist before the threads start, since the workers wait on them at once.
HttpServer::HttpServer(HttpLimits limits) : limits_(limits) {
    new_task_queue = [] { return new AtOnce; }; // httplib owns and deletes it
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (epoll_ < 0 || wake_ < 0) throw std::runtime_error("cannot create the connection set");
    // Level-triggered and never read: once written at the stop, it stays readable.
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = wake_;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    sweeper_ = std::thread([this] { SweepEvery(); });
    // At least one worker is started, even with a limit of 0, or no request would be answered.
    for (std::size_t i = 0; i < std::max<std::size_t>(limits_.workers, 1); ++i) workers_.emplace_back([this] { Work(); });
}

// The threads still use both descriptors until Shutdown has joined them, so it has to come first.
HttpServer::~HttpServer() {
    Shutdown();
    ::close(epoll_);
    ::close(wake_);
}

void HttpServer::WidenBacklog() {
    // httplib listens with a queue of 5: clients connecting together would wait for SYN
    // retransmissions (a second each).
    if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, SOMAXCONN);
}

void HttpServer::HoldAnswer(RequestRecord record) {
    if (heldRecord) *heldRecord = std::move(record);
    else Log(record);
}

void HttpServer::Log(const RequestRecord& record) const {
    if (metrics_ && !record.outcome.empty()) metrics_->CountOutcome(record.outcome);
    if (log_) log_(record);
}

std::size_t HttpServer::openConnections() {
    std::lock_guard lock(mutex_);
    return open_.size();
}

bool HttpServer::process_and_close_socket(socket_t sock) {
    const std::string address = AddressKey::Of(PeerIp(sock));
    std::unique_lock lock(mutex_);
    const auto from = perAddress_.find(address);
    const std::size_t fromAddress = from == perAddress_.end() ? 0 : from->second;
    const bool overall = stopping_ || open_.size() >= limits_.maxConnections;
    if (overall || fromAddress >= limits_.maxConnectionsPerAddress) {
        const std::size_t openNow = open_.size();
        lock.unlock();
        ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
        const bool written = SendAll(sock, RefusalAnswer(503, overall ? std::string_view{} : tooManyFromAddress));
        ::shutdown(sock, SHUT_WR);
        // Closed with the client's request unread, the socket would send a reset that can
        // overtake the answer: what it sent is read and dropped until it closes.
        if (ReadToEnd(sock)) {
            ::close(sock);
        } else {
            lock.lock();
            if (lingering_.size() < maxLingering) lingering_.push_back({sock, Clock::now() + lingerAfterRefusal});
            else ::close(sock);
            lock.unlock();
        }
        RequestRecord record = RequestLog::Refusal({}, 503);
        record.outcome = written ? "written" : "lost";
        record.note = overall ? std::to_string(openNow) + " connections open" : address + " has " + std::to_string(fromAddress) + " open";
        if (metrics_) {
            metrics_->CountAnswer(record.method, record.path, record.status, -1);
            metrics_->CountRefusal(overall ? "connections" : "connections_per_address");
        }
        Log(record);
        return true;
    }
    ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
    const int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto connection = std::make_unique<HttpConnection>();
    connection->fd = sock;
    connection->address = address;
    connection->lastByte = Clock::now();
    open_.emplace(sock, std::move(connection));
    ++perAddress_[address];
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    event.data.fd = sock;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, sock, &event);
    return true;
}

void HttpServer::Arm(const HttpConnection& connection) {
    epoll_event event{};
    // While an answer waits, only room to send wakes it: bytes the client sends meanwhile stay
    // in the socket (a client that sends and never reads gets nothing more answered).
    event.events = (connection.writing() ? EPOLLOUT : EPOLLIN | EPOLLRDHUP) | EPOLLONESHOT;
    event.data.fd = connection.fd;
    ::epoll_ctl(epoll_, EPOLL_CTL_MOD, connection.fd, &event);
}

void HttpServer::Close(int fd) {
    const auto found = open_.find(fd);
    if (found == open_.end()) return;
    const auto count = perAddress_.find(found->second->address);
    if (count != perAddress_.end() && --count->second == 0) perAddress_.erase(count);
    open_.erase(found);
    ::close(fd);
}

void HttpServer::Finish(HttpConnection& connection, std::string_view fate) {
    if (!connection.answer.empty()) {
        RequestRecord record = std::move(connection.answer);
        record.outcome = fate;
        Log(record);
    }
    connection.answer = {};
    std::string().swap(connection.outgoing); // an answer may be large: its memory goes with it
    connection.sent = 0;
}

void HttpServer::Refuse(HttpConnection& connection, int status, Clock::time_point now) {
    const bool written = SendAll(connection.fd, RefusalAnswer(status));
    RequestRecord record = RequestLog::Refusal(connection.received, status);
    record.outcome = written ? "written" : "lost";
    if (metrics_) {
        metrics_->CountAnswer(record.method, record.path, record.status, -1);
        metrics_->CountRefusal(RefusalKind(status));
    }
    Log(record);
    // Read what the client still sends until it closes, so the answer is not lost to a reset.
    ::shutdown(connection.fd, SHUT_WR);
    connection.received.clear();
    connection.requestBegun.reset();
    connection.draining = true;
    connection.drainUntil = now + lingerAfterRefusal;
    if (connection.peerClosed) Close(connection.fd);
    else Arm(connection);
}

void HttpServer::Work() {
    for (;;) {
        epoll_event event{};
        // One event at a time, so a worker doesn't hold back others while it serves the first.
        const int count = ::epoll_wait(epoll_, &event, 1, -1);
        if (stopping_) {
            // Each waiter may be woken alone: pass the wake-up on to the next.
            const std::uint64_t one = 1;
            (void)!::write(wake_, &one, sizeof one);
            return;
        }
        if (count != 1 || event.data.fd == wake_) continue;
        HttpConnection* connection = nullptr;
        {
            std::lock_guard lock(mutex_);
            const auto found = open_.find(event.data.fd);
            // The sweeper may have closed the connection between the event and the lock.
            if (found == open_.end() || found->second->busy) continue;
            connection = found->second.get();
            connection->busy = true;
        }
        // Busy: only this thread touches it until it is armed again or closed.
        Serve(*connection);
    }
}

void HttpServer::Serve(HttpConnection& connection) {
    Next next = connection.writing() ? Resume(connection) : Next::read;
    if (next == Next::read) next = ReadAndAnswer(connection);
    if (next == Next::handled) return;
    std::lock_guard lock(mutex_);
    if (next == Next::close || stopping_) {
        if (connection.writing()) Finish(connection, Fate("cut at the stop", connection));
        Close(connection.fd);
        return;
    }
    connection.busy = false;
    Arm(connection);
}

HttpServer::Next HttpServer::Resume(HttpConnection& connection) {
    switch (SendSome(connection)) {
    case Sent::partly: return Next::write;
    case Sent::failed: Finish(connection, Fate("lost", connection)); return Next::close;
    case Sent::all: break;
    }
    Finish(connection, "written");
    if (connection.closeAfterAnswer) return Next::close;
    // Requests that arrived behind it, then whatever the socket holds.
    const Next next = Answer(connection);
    return next == Next::read && connection.peerClosed ? Next::close : next;
}

HttpServer::Next HttpServer::ReadAndAnswer(HttpConnection& connection) {
    const auto now = Clock::now();
    // Enough for a head and a body at their limits, and the start of the next request.
    const std::size_t cap = 2 * (limits_.maxHead + limits_.maxBody);
    char buffer[16384];
    bool arrived = false;
    while (connection.received.size() < cap) {
        const ssize_t n = ::recv(connection.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            arrived = true;
            if (!connection.draining) connection.received.append(buffer, static_cast<std::size_t>(n));
            // Less than asked for: the socket is empty for now (a recv more would only say so).
            // What arrives meanwhile wakes the connection again once it is armed.
            if (static_cast<std::size_t>(n) < sizeof buffer) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        connection.peerClosed = true; // closed, or reset
        break;
    }
    if (arrived && !connection.draining) {
        if (!connection.requestBegun) connection.requestBegun = now;
        connection.lastByte = now;
    }
    if (connection.draining) return connection.peerClosed ? Next::close : Next::read;
    const auto measure = RequestFraming::Of(connection.received, limits_.maxHead, limits_.maxBody);
    switch (measure.state) {
    case RequestFraming::State::complete:
        return Answer(connection);
    case RequestFraming::State::refused: {
        std::lock_guard lock(mutex_);
        connection.busy = false;
        Refuse(connection, measure.status, now);
        return Next::handled;
    }
    case RequestFraming::State::incomplete:
        if (!connection.peerClosed && measure.headRead && measure.expectsContinue && !connection.continueSent) {
            SendAll(connection.fd, "HTTP/1.1 100 Continue\r\n\r\n");
            connection.continueSent = true;
        }
        break;
    }
    return connection.peerClosed ? Next::close : Next::read;
}

HttpServer::Next HttpServer::Answer(HttpConnection& connection) {
    for (;;) {
        const auto measure = RequestFraming::Of(connection.received, limits_.maxHead, limits_.maxBody);
        if (measure.state != RequestFraming::State::complete) break;
        RequestStream stream(connection.fd, std::string_view(connection.received).substr(0, measure.length));
        const bool stopping = stopping_;
        bool closed = false;
        heldRecord = &connection.answer;
        const bool read = process_request(stream, stopping, closed, [](httplib::Request&) {});
        heldRecord = nullptr;
        connection.received.erase(0, measure.length);
        connection.continueSent = false;
        connection.outgoing = stream.TakeAnswer();
        connection.sent = 0;
        connection.closeAfterAnswer = !read || closed || stopping;
        switch (SendSome(connection)) {
        case Sent::partly:
            // The worker is done with it; the connection waits for the client in the set.
            connection.writeDeadline = Clock::now() + limits_.writeTimeout;
            return Next::write;
        case Sent::failed: Finish(connection, Fate("lost", connection)); return Next::close;
        case Sent::all: break;
        }
        Finish(connection, "written");
        if (connection.closeAfterAnswer) return Next::close;
    }
    // The next request's deadline runs from its first byte, or from now when some are here.
    connection.lastByte = Clock::now();
    if (connection.received.empty()) connection.requestBegun.reset();
    else connection.requestBegun = connection.lastByte;
    return connection.peerClosed ? Next::close : Next::read;
}

void HttpServer::SweepEvery() {
    std::unique_lock wait(sweepMutex_);
    // `sweepMutex_` is held from this test until the wait begins, so the notify in Shutdown can't
    // fall in between and be lost.
    while (!stopping_) {
        sweepWake_.wait_for(wait, sweepEvery);
        std::lock_guard lock(mutex_);
        Sweep(Clock::now());
    }
}

void HttpServer::Sweep(Clock::time_point now) {
    std::vector<HttpConnection*> late, idle, cut;
    for (auto& [fd, connection] : open_) {
        if (connection->busy) continue;
        if (connection->writing()) {
            if (now >= connection->writeDeadline) cut.push_back(connection.get());
        } else if (connection->draining) {
            if (now >= connection->drainUntil) idle.push_back(connection.get());
        } else if (connection->requestBegun) {
            if (now - *connection->requestBegun > limits_.requestTimeout ||
                (now - connection->lastByte > limits_.readTimeout && !BytesWaiting(fd)))
                late.push_back(connection.get());
        } else if (now - connection->lastByte > limits_.idleTimeout && !BytesWaiting(fd)) {
            idle.push_back(connection.get());
        }
    }
    std::erase_if(lingering_, [&](const Lingering& refused) {
        const bool done = ReadToEnd(refused.fd) || now >= refused.until;
        if (done) ::close(refused.fd);
        return done;
    });
    for (HttpConnection* connection : late) Refuse(*connection, 408, now);
    for (HttpConnection* connection : idle) Close(connection->fd);
    for (HttpConnection* connection : cut) {
        Finish(*connection, Fate("cut at the write deadline", *connection));
        Close(connection->fd);
    }
}

void HttpServer::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (shutDown_) return;
        shutDown_ = true;
        stopping_ = true;
    }
    const std::uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
    {
        std::lock_guard lock(sweepMutex_);
        sweepWake_.notify_all();
    }
    if (sweeper_.joinable()) sweeper_.join();
    // Each worker finishes the request in hand.
    for (auto& worker : workers_) worker.join();
    workers_.clear();
    std::lock_guard lock(mutex_);
    for (auto& [fd, connection] : open_) {
        if (connection->writing()) Finish(*connection, Fate("cut at the stop", *connection));
        ::close(fd);
    }
    open_.clear();
    perAddress_.clear();
    for (const Lingering& refused : lingering_) ::close(refused.fd);
    lingering_.clear();
}

} // namespace server
