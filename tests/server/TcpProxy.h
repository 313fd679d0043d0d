#pragma once
// A loopback TCP forwarder between a service and its database, which a test can cut (every
// connection closed, new ones closed as they come) and restore: a database that went away
// and came back, without disturbing the other tests that share it.
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace server::testing {

class TcpProxy {
public:
    explicit TcpProxy(int targetPort);
    ~TcpProxy();
    TcpProxy(const TcpProxy&) = delete;
    TcpProxy& operator=(const TcpProxy&) = delete;

    int port() const { return port_; }
    void Cut();
    void Restore() { cut_ = false; }

private:
    void Loop();

    int target_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> cut_{false};
    std::atomic<bool> cutNow_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace server::testing
