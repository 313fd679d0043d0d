/*
 * Holds a request and moves it once from pending to done. Complete, Fail and Abort all test done_
 * first, so the first outcome stands and later ones are ignored.
 */
#include "platform/WebRequest.h"

#include <utility>

namespace platform {

WebRequest::WebRequest(HttpRequest request) : request_(std::move(request)) {}

std::span<const std::uint8_t> WebRequest::bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
}

void WebRequest::Complete(long responseCode, std::string body) {
    if (done_) return;
    done_ = true;
    responseCode_ = responseCode;
    body_ = std::move(body);
    // isHttpError reads responseCode_, so that is set first. A 404 gives "HTTP 404" but no network
    // error.
    if (isHttpError()) error_ = "HTTP " + std::to_string(responseCode);
    abortHandler_ = nullptr;
}

void WebRequest::Fail(std::string error) {
    if (done_) return;
    done_ = true;
    networkError_ = true;
    error_ = error.empty() ? "network error" : std::move(error);
    abortHandler_ = nullptr;
}

void WebRequest::Abort() {
    if (done_) return;
    // The handler is taken out before it runs, so a nested Abort cannot call it again. If it
    // finishes the request itself, the Fail below does nothing.
    auto handler = std::move(abortHandler_);
    abortHandler_ = nullptr;
    if (handler) handler();
    Fail("aborted");
}

void WebRequest::SetAbortHandler(std::function<void()> handler) {
    if (!done_) abortHandler_ = std::move(handler);
}

} // namespace platform
