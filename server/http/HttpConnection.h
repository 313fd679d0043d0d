#pragma once
// One client connection while the HTTP layer holds it: its socket, the bytes received and not
// yet answered, the answer the client has not taken yet, and the times its limits are
// measured from.
#include "server/http/RequestRecord.h"
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace server {

struct HttpConnection {
    using Clock = std::chrono::steady_clock;

    int fd = -1;
    std::string address;                       // the peer's AddressKey, its connections counted under it
    std::string received;                      // the next request(s), possibly partial
    std::optional<Clock::time_point> requestBegun; // first byte of the request in `received`
    Clock::time_point lastByte;                // or when the connection became idle
    bool busy = false;                         // a worker has it; the sweeper and the others leave it
    bool continueSent = false;                 // "100 Continue" sent for the request in `received`
    bool peerClosed = false;                   // the client will send nothing more
    bool draining = false;                     // refused: read and discarded until it closes
    Clock::time_point drainUntil;

    // An answer on its way: nothing more is read or answered until the client has taken it, or
    // the deadline passed and the connection was closed.
    std::string outgoing;
    std::size_t sent = 0;                      // bytes of `outgoing` the client has taken
    Clock::time_point writeDeadline;
    RequestRecord answer;                      // its log record, finished with what became of it
    bool closeAfterAnswer = false;

    bool writing() const { return sent < outgoing.size(); }
};

} // namespace server
