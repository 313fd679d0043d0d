#include "server/http/RequestStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace server {
namespace {

void Address(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

} // namespace

RequestStream::RequestStream(int fd, std::string_view request, std::chrono::milliseconds writeTimeout)
    : fd_(fd), request_(request), writeDeadline_(std::chrono::steady_clock::now() + writeTimeout) {}

ssize_t RequestStream::read(char* ptr, std::size_t size) {
    const std::size_t n = std::min(size, request_.size() - at_);
    std::memcpy(ptr, request_.data() + at_, n);
    at_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t RequestStream::write(const char* ptr, std::size_t size) {
    if (failed_) return -1;
    pending_.append(ptr, size);
    if (pending_.size() >= gatherBytes && !Flush()) return -1;
    return static_cast<ssize_t>(size);
}

bool RequestStream::Flush() {
    std::size_t sent = 0;
    while (sent < pending_.size() && !failed_) {
        const ssize_t n = ::send(fd_, pending_.data() + sent, pending_.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(writeDeadline_ - std::chrono::steady_clock::now());
            pollfd wait{fd_, POLLOUT, 0};
            if (left.count() > 0 && ::poll(&wait, 1, static_cast<int>(left.count())) > 0) continue;
        }
        failed_ = true;
    }
    pending_.clear();
    return !failed_;
}

void RequestStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
}

void RequestStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
}

} // namespace server
