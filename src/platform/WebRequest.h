#pragma once
// A request in flight and, once done, its answer. The engine's routines `co_await` it (they
// look at isDone() each frame); the HTTP client that carries it fills in the outcome.
#include "platform/HttpRequest.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace platform {

class WebRequest {
public:
    explicit WebRequest(HttpRequest request);

    const HttpRequest& request() const { return request_; } // what was sent
    bool isDone() const { return done_; }                   // answered, failed or aborted
    bool isNetworkError() const { return networkError_; }   // no answer: refused, timed out, aborted, ...
    bool isHttpError() const { return responseCode_ >= 400; } // the server answered with an error status
    long responseCode() const { return responseCode_; }     // HTTP status; 0 without an answer
    const std::string& text() const { return body_; }       // the answer body as text
    std::span<const std::uint8_t> bytes() const;            // the answer body as bytes (pictures, MPEG)
    const std::string& error() const { return error_; }     // why it failed; empty on success
    void Abort();                                           // stop it now: done, with a network error

    // Used by the client that carries the request.
    void Complete(long responseCode, std::string body);    // an answer arrived (any status)
    void Fail(std::string error);                          // no answer
    void SetAbortHandler(std::function<void()> handler);   // how Abort() reaches the transfer

private:
    HttpRequest request_;
    bool done_ = false;
    bool networkError_ = false;
    long responseCode_ = 0;
    std::string body_;
    std::string error_;
    std::function<void()> abortHandler_;
};

} // namespace platform
