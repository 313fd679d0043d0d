/*
 * Wraps a file descriptor in a move-only owner in which -1 stands for no socket. Connect and
 * Listen turn a numeric address into a sockaddr and build a local TcpSocket at once, so an early
 * return closes the descriptor. Accept hands out further sockets of the same kind, and SendAll and
 * Receive then carry the bytes. Failures come back as invalid sockets, false or -1, not as
 * exceptions.
 */
#include "platform/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// The numeric address as a socket address; false, with the reason in error, when it is neither
// IPv4 nor IPv6 or the port is out of range.
bool numericAddress(const std::string& ip, int port, sockaddr_storage& address, socklen_t& length, std::string& error) {
    if (port >= 0 && port <= 65535) {
        std::memset(&address, 0, sizeof address);
        auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
        // inet_pton returns 1 only for a well-formed address of the given family, so IPv4 is tried
        // first and then IPv6. Host names match neither and end in the error below.
        if (inet_pton(AF_INET, ip.c_str(), &v4->sin_addr) == 1) {
            v4->sin_family = AF_INET;
            // Ports go in network byte order: 8000 is 0x1F40 and is stored as the bytes 1F 40.
            v4->sin_port = htons(static_cast<std::uint16_t>(port));
            length = sizeof(sockaddr_in);
            return true;
        }
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
        if (inet_pton(AF_INET6, ip.c_str(), &v6->sin6_addr) == 1) {
            v6->sin6_family = AF_INET6;
            v6->sin6_port = htons(static_cast<std::uint16_t>(port));
            length = sizeof(sockaddr_in6);
            return true;
        }
    }
    error = "not a numeric IPv4 or IPv6 address and port: " + ip + ":" + std::to_string(port);
    return false;
}

// Turns off Nagle's algorithm so that small writes leave at once. The result is ignored because
// the connection works without the option too.
void setNoDelay(int fd) {
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

void setBlocking(int fd, bool blocking) {
    // The current flags are read first so that only O_NONBLOCK changes.
    const int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

} // namespace

TcpSocket::~TcpSocket() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left at -1, so its destructor does not close the descriptor that moved here.
TcpSocket::TcpSocket(TcpSocket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
    // Without this test a self-move would close the socket's own descriptor.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

TcpSocket TcpSocket::Connect(const std::string& ip, int port, const std::function<bool()>& keepWaiting, std::string& error) {
    sockaddr_storage address;
    socklen_t length = 0;
    if (!numericAddress(ip, port, address, length, error)) return {};
    TcpSocket socket(::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.valid()) {
        error = std::string("socket: ") + std::strerror(errno);
        return {};
    }
    setNoDelay(socket.fd_);

    // Connect without blocking so the wait can be given up; the socket blocks again afterwards.
    setBlocking(socket.fd_, false);
    if (::connect(socket.fd_, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        // EINPROGRESS means the handshake goes on in the background; other codes are final. A
        // connect that succeeds at once skips the wait entirely.
        if (errno != EINPROGRESS) {
            error = std::string("connect: ") + std::strerror(errno);
            return {};
        }
        for (;;) {
            if (keepWaiting && !keepWaiting()) {
                error = "connect: given up";
                return {};
            }
            pollfd waiting{socket.fd_, POLLOUT, 0};
            // A result of 0 (100 ms passed) or an interrupting signal leads to another round,
            // which asks keepWaiting again.
            const int ready = ::poll(&waiting, 1, 100);
            if (ready < 0 && errno != EINTR) {
                error = std::string("poll: ") + std::strerror(errno);
                return {};
            }
            if (ready > 0) break;
        }
        // Writability only says that the attempt has ended. SO_ERROR tells how: 0 when connected,
        // otherwise an errno value such as ECONNREFUSED.
        int failure = 0;
        socklen_t size = sizeof failure;
        getsockopt(socket.fd_, SOL_SOCKET, SO_ERROR, &failure, &size);
        if (failure != 0) {
            error = std::string("connect: ") + std::strerror(failure);
            return {};
        }
    }
    setBlocking(socket.fd_, true);
    return socket;
}

TcpSocket TcpSocket::Listen(const std::string& ip, int port, std::string& error) {
    sockaddr_storage address;
    socklen_t length = 0;
    if (!numericAddress(ip, port, address, length, error)) return {};
    TcpSocket socket(::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int one = 1;
    // The chain stops at the first call that fails, so errno below belongs to that call.
    // SO_REUSEADDR must be set before bind to have an effect; it lets a restarted server bind
    // while old connections linger in TIME_WAIT.
    if (!socket.valid() || setsockopt(socket.fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 ||
        ::bind(socket.fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(socket.fd_, 16) != 0) {
        error = std::string("listen on ") + ip + ":" + std::to_string(port) + ": " + std::strerror(errno);
        return {};
    }
    return socket;
}

TcpSocket TcpSocket::Accept(std::chrono::milliseconds timeout) const {
    pollfd waiting{fd_, POLLIN, 0};
    // A time-out, a poll error and an interrupting signal all give the same invalid socket.
    if (::poll(&waiting, 1, static_cast<int>(timeout.count())) <= 0) return {};
    TcpSocket accepted(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
    if (accepted.valid()) setNoDelay(accepted.fd_);
    return accepted;
}

int TcpSocket::localPort() const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // After Listen with port 0, getsockname reports the port the system picked.
    if (fd_ < 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return 0;
}

bool TcpSocket::SendAll(std::string_view bytes) const {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a closed peer show up as a failed send instead of a SIGPIPE that
        // would end the process.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        // If 4 of 10 bytes went out, the next round sends the remaining 6. When false is returned,
        // some of the bytes may already have been sent.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::ptrdiff_t TcpSocket::Receive(std::span<char> block) const {
    for (;;) {
        const ssize_t got = ::recv(fd_, block.data(), block.size(), 0);
        if (got < 0 && errno == EINTR) continue;
        return got;
    }
}

void TcpSocket::SetReceiveTimeout(std::chrono::milliseconds timeout) const {
    timeval limit{};
    limit.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    // 1500 ms becomes 1 s and 500000 µs. A total of zero means no limit to the system.
    limit.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

void TcpSocket::Shutdown() const {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

} // namespace platform
