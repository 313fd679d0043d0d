/*
 * Turns each answer httplib makes into a RequestRecord and hands it on. The pre-routing handler
 * stores the start time in a thread-local, and the logger, called on the same thread, reads it
 * back for the time taken, counts the answer and passes the record to the sink. An HttpServer
 * instead holds the record until the answer has left.
 */
#include "server/http/RequestLog.h"

#include "server/http/HttpServer.h"
#include "server/http/Metrics.h"

#include <chrono>
#include <optional>
#include <string>

namespace server {
namespace {

// A request is read, routed and answered on one worker thread; its start is kept there.
thread_local std::optional<std::chrono::steady_clock::time_point> requestStart;

// Cuts at 200 bytes and replaces control bytes with '?', so a line break in a path cannot split a
// log line.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, 200)) out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
    return out;
}

RequestRecord RecordOf(const httplib::Request& request, const httplib::Response& response) {
    RequestRecord record;
    record.method = Printable(request.method);
    record.path = Printable(request.path);
    record.status = response.status;
    if (requestStart) {
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - *requestStart).count();
        record.milliseconds = static_cast<double>(micros) / 1000.0;
    }
    // Cleared so that a later answer on this thread that never reached the pre-routing handler has
    // no time, rather than one measured from an older request.
    requestStart.reset();
    return record;
}

} // namespace

void RequestLog::Attach(httplib::Server& http, Sink sink, Metrics* metrics) {
    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    const auto counted = [metrics](const httplib::Request& request, const httplib::Response& response) {
        RequestRecord record = RecordOf(request, response);
        // Metrics takes seconds, so 250 ms becomes 0.25, and -1 stands for no time. The pointer is
        // kept by the logger, so metrics must outlive its use there.
        if (metrics)
            metrics->CountAnswer(record.method, record.path, record.status, record.milliseconds ? *record.milliseconds / 1000.0 : -1.0);
        return record;
    };
    if (auto* ours = dynamic_cast<HttpServer*>(&http)) {
        // Its records wait for the answer to leave, and its refusals are logged as well.
        ours->SetLog(sink, metrics);
        http.set_logger([ours, counted](const httplib::Request& request, const httplib::Response& response) {
            ours->HoldAnswer(counted(request, response));
        });
        return;
    }
    http.set_logger([sink = std::move(sink), counted](const httplib::Request& request, const httplib::Response& response) {
        sink(counted(request, response));
    });
}

RequestRecord RequestLog::Refusal(std::string_view received, int status) {
    RequestRecord record;
    record.status = status;
    const std::string_view firstLine = received.substr(0, received.find_first_of("\r\n"));
    const auto methodEnd = firstLine.find(' ');
    if (methodEnd != std::string_view::npos && methodEnd > 0) {
        record.method = Printable(firstLine.substr(0, methodEnd));
        const std::string_view target = firstLine.substr(methodEnd + 1);
        // "GET /a?b=1 HTTP/1.1" gives method "GET" and path "/a": the path stops at the query or
        // the space. Without a space in the first line both stay "-".
        const std::string_view pathOnly = target.substr(0, target.find_first_of(" ?"));
        if (!pathOnly.empty()) record.path = Printable(pathOnly);
    }
    return record;
}

} // namespace server
