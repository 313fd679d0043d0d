#pragma once
// One line per answer: method, path (without the query), status, time taken and, on an
// HttpServer, what became of the answer ("written", "cut at the write deadline after N of M
// bytes", "lost after ..." when the client went away). Requests refused before routing (too
// large, unreadable, too slow, too many connections) get a line too, with "-" for what could
// not be read. Never a header, a query or a body, so no secret or token reaches the log.
#include <httplib.h>

#include <functional>
#include <string>
#include <string_view>

namespace server {

class RequestLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void Attach(httplib::Server& http, Sink sink);
    // "POST /usercreate 413 - ms" from the request's first bytes; "- - 503 - ms" without any.
    static std::string RefusalLine(std::string_view received, int status);
};

} // namespace server
