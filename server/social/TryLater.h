#pragma once
// A refusal that says when to ask again: answered with its status and a Retry-After header.
#include "server/http/HttpError.h"

#include <cstdint>

namespace server {

class TryLater : public HttpError {
public:
    TryLater(int status, const std::string& message, std::int64_t seconds) : HttpError(status, message), seconds_(seconds) {}
    std::int64_t seconds() const { return seconds_; }

private:
    std::int64_t seconds_;
};

} // namespace server
