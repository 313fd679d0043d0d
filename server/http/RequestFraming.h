#pragma once
// Where one HTTP/1.1 request ends in the bytes a connection has received so far: the head up
// to its empty line, then a body of Content-Length bytes or chunks up to the last one. A worker
// answers a request only once it is whole, so a client that trickles holds none.
#include <cstddef>
#include <string_view>

namespace server {

class RequestFraming {
public:
    enum class State { incomplete, complete, refused };

    struct Measure {
        State state = State::incomplete;
        std::size_t length = 0;        // bytes of the whole request, when complete
        int status = 0;                // the refusal's status (400, 413, 431), when refused
        bool headRead = false;         // the head is whole (the body may still be on its way)
        bool expectsContinue = false;  // the head asks for "100 Continue" before the body
    };

    static Measure Of(std::string_view received, std::size_t maxHead, std::size_t maxBody);
};

} // namespace server
