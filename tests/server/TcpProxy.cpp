/*
 * Forwards loopback TCP connections to a target port from one background thread. The loop polls
 * the listener and both ends of each connection, and copies whatever arrives to the opposite end.
 * The connection list belongs to that thread alone; other threads steer it through atomic flags,
 * which it reads between polls.
 */
#include "TcpProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace server::testing {
namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

// Binding to port 0 lets the system choose a free port, which getsockname then reads back. The
// thread starts last, because Loop uses the listener at once.
TcpProxy::TcpProxy(int targetPort) : target_(targetPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 64) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the proxy cannot listen");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Loop(); });
}

// The loop sees stop_ after at most one 20 ms poll wait. The listener is closed only after the
// join, since the loop polls it until then.
TcpProxy::~TcpProxy() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

void TcpProxy::Cut() {
    // Set before cutNow_: otherwise a client accepted just after the loop's closing pass could
    // still be connected.
    cut_ = true;
    cutNow_ = true;
    while (cutNow_) ::usleep(1000); // the loop has closed every connection
}

void TcpProxy::Loop() {
    std::vector<std::pair<int, int>> pairs; // client, database
    while (!stop_) {
        // Done before the poll list is built, so that no closed descriptor is polled.
        if (cutNow_) {
            for (auto [a, b] : pairs) { ::close(a); ::close(b); }
            pairs.clear();
            cutNow_ = false;
        }
        std::vector<pollfd> waits{{listener_, POLLIN, 0}};
        for (auto [a, b] : pairs) {
            waits.push_back({a, POLLIN, 0});
            waits.push_back({b, POLLIN, 0});
        }
        if (::poll(waits.data(), waits.size(), 20) <= 0) continue;
        // A pair accepted below has no entry in waits yet, so only the pairs counted here are
        // examined in this pass.
        const std::size_t polled = pairs.size();
        if (waits[0].revents & POLLIN) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0 && cut_) {
                ::close(client);
            } else if (client >= 0) {
                const int database = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                const sockaddr_in address = Loopback(target_);
                if (::connect(database, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
                    pairs.emplace_back(client, database);
                } else {
                    ::close(client);
                    ::close(database);
                }
            }
        }
        std::vector<std::size_t> closed;
        for (std::size_t i = 0; i < polled; ++i) {
            for (int side = 0; side < 2; ++side) {
                // Entry 0 is the listener, so pair 2 has its client at 5 and its database at 6.
                const pollfd& wait = waits[1 + 2 * i + side];
                if (!(wait.revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const int from = side == 0 ? pairs[i].first : pairs[i].second;
                const int to = side == 0 ? pairs[i].second : pairs[i].first;
                char buffer[16384];
                const ssize_t got = ::recv(from, buffer, sizeof buffer, 0);
                // An orderly close (0), an error or a short send ends the pair. MSG_NOSIGNAL turns
                // a write to a closed peer into an error instead of a SIGPIPE that would end the
                // test program.
                if (got <= 0 || ::send(to, buffer, static_cast<std::size_t>(got), MSG_NOSIGNAL) != got) {
                    closed.push_back(i);
                    // Leaving here lists a pair once even when both its sides have failed; a
                    // second entry would close and erase the wrong pair.
                    break;
                }
            }
        }
        // Erased from the back, so the smaller indexes still to come stay valid: for {0, 2}, 2
        // goes first.
        for (auto at = closed.rbegin(); at != closed.rend(); ++at) {
            ::close(pairs[*at].first);
            ::close(pairs[*at].second);
            pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(*at));
        }
    }
    for (auto [a, b] : pairs) { ::close(a); ::close(b); }
}

} // namespace server::testing
