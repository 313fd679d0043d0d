#include "server/http/RequestLog.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace server {
namespace {

// A request is read, routed and answered on one worker thread; its start is kept there.
thread_local std::optional<std::chrono::steady_clock::time_point> requestStart;

std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, 200)) out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
    return out;
}

} // namespace

void RequestLog::Attach(httplib::Server& http, Sink sink) {
    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http.set_logger([sink = std::move(sink)](const httplib::Request& request, const httplib::Response& response) {
        std::string line = Printable(request.method) + " " + Printable(request.path) + " " + std::to_string(response.status);
        if (requestStart) {
            const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - *requestStart).count();
            char time[32];
            std::snprintf(time, sizeof time, " %.1f ms", static_cast<double>(micros) / 1000.0);
            line += time;
        } else {
            line += " - ms"; // refused before routing (an oversized or unreadable request)
        }
        requestStart.reset();
        sink(line);
    });
}

} // namespace server
