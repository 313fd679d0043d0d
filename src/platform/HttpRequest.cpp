/*
 * Builds a request in one expression: a static shorthand fills in method, address and body, and
 * chained setters change that object and return a reference to it. Chained on a temporary, the
 * result must be copied or used before the statement ends.
 */
#include "platform/HttpRequest.h"

#include <utility>

namespace platform {

namespace {
HttpRequest make(std::string method, std::string url, std::string body) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.body = std::move(body);
    return request;
}
} // namespace

HttpRequest HttpRequest::Get(std::string url) { return make("GET", std::move(url), {}); }
HttpRequest HttpRequest::Post(std::string url, std::string body) { return make("POST", std::move(url), std::move(body)); }
HttpRequest HttpRequest::Patch(std::string url, std::string body) { return make("PATCH", std::move(url), std::move(body)); }

// Appends without looking for the same name, so a name added twice is kept twice.
HttpRequest& HttpRequest::header(std::string name, std::string value) {
    headers.push_back({std::move(name), std::move(value)});
    return *this;
}

HttpRequest& HttpRequest::timeout(double seconds) {
    timeoutSeconds = seconds;
    return *this;
}

HttpRequest& HttpRequest::expecting(Expect kind) {
    expect = kind;
    return *this;
}

} // namespace platform
