#pragma once
// One line per request: method, path (without the query), status and time taken. Never a
// header, a query or a body, so no secret or token reaches the log.
#include <httplib.h>

#include <functional>
#include <string_view>

namespace server {

class RequestLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void Attach(httplib::Server& http, Sink sink);
};

} // namespace server
