#pragma once
// One TCP socket on a numeric IPv4 or IPv6 address, owned (closed on destruction) and moved, not
// copied. Calls block; Shutdown from another thread wakes a blocked Receive or SendAll, and the
// descriptor stays valid until the owner lets it go, so a woken thread never touches a reused one.
#include <chrono>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class TcpSocket {
public:
    TcpSocket() = default;
    ~TcpSocket();
    TcpSocket(TcpSocket&& other) noexcept;
    TcpSocket& operator=(TcpSocket&& other) noexcept;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Connects with the small-packet delay off. While the connection is not up yet it waits in
    // steps of 100 ms and asks keepWaiting() before each step; false gives up. Invalid on failure,
    // with the reason in error.
    static TcpSocket Connect(const std::string& ip, int port, const std::function<bool()>& keepWaiting, std::string& error);
    // Listens on ip:port (port 0: a free one).
    static TcpSocket Listen(const std::string& ip, int port, std::string& error);
    // The next incoming connection, or an invalid socket when none came within the time-out.
    TcpSocket Accept(std::chrono::milliseconds timeout) const;

    bool valid() const { return fd_ >= 0; }
    int localPort() const;                            // the port this end is bound to; 0 when unknown

    bool SendAll(std::string_view bytes) const;       // every byte, resending the rest of partial sends
    std::ptrdiff_t Receive(std::span<char> block) const; // bytes read; 0 when the other end closed; -1 on failure
    void Shutdown() const;                            // both directions; wakes blocked calls
    void SetReceiveTimeout(std::chrono::milliseconds timeout) const; // Receive fails after this long without bytes

private:
    explicit TcpSocket(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace platform
