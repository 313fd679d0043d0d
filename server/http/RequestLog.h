#pragma once
// One record per answer: method, path (without the query), status, time taken and, on an
// HttpServer, what became of the answer ("written", "cut at the write deadline after N of M
// bytes", "lost after ..." when the client went away). Requests refused before routing (too
// large, unreadable, too slow, too many connections) get a record too, with "-" for what could
// not be read. Never a header, a query or a body, so no secret or token reaches the log.
#include "server/http/RequestRecord.h"

#include <httplib.h>

#include <functional>
#include <string_view>

namespace server {

class Metrics;

class RequestLog {
public:
    using Sink = std::function<void(const RequestRecord& record)>;

    // Each answer is counted in `metrics` (when given) as it is made, and its record goes to
    // `sink` once its fate is known.
    static void Attach(httplib::Server& http, Sink sink, Metrics* metrics = nullptr);
    // "POST /usercreate 413" from the request's first bytes; "- - 503" without any.
    static RequestRecord Refusal(std::string_view received, int status);
};

} // namespace server
