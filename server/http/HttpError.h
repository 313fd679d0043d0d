#pragma once
// A refusal thrown from a route: answered as {"message":..., "success":false} with its status,
// after which nothing has changed.
#include <stdexcept>
#include <string>

namespace server {

class HttpError : public std::runtime_error {
public:
    HttpError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

} // namespace server
