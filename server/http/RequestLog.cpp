#include "server/http/RequestLog.h"

#include "server/http/HttpServer.h"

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

std::string LineOf(const httplib::Request& request, const httplib::Response& response) {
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
    return line;
}

} // namespace

void RequestLog::Attach(httplib::Server& http, Sink sink) {
    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    if (auto* ours = dynamic_cast<HttpServer*>(&http)) {
        // Its lines wait for the answer to leave, and its refusals are logged as well.
        ours->SetLog(sink);
        http.set_logger([ours](const httplib::Request& request, const httplib::Response& response) {
            ours->HoldAnswerLine(LineOf(request, response));
        });
        return;
    }
    http.set_logger([sink = std::move(sink)](const httplib::Request& request, const httplib::Response& response) {
        sink(LineOf(request, response));
    });
}

std::string RequestLog::RefusalLine(std::string_view received, int status) {
    const std::string_view firstLine = received.substr(0, received.find_first_of("\r\n"));
    const auto methodEnd = firstLine.find(' ');
    std::string method = "-", path = "-";
    if (methodEnd != std::string_view::npos && methodEnd > 0) {
        method = Printable(firstLine.substr(0, methodEnd));
        const std::string_view target = firstLine.substr(methodEnd + 1);
        const std::string_view pathOnly = target.substr(0, target.find_first_of(" ?"));
        if (!pathOnly.empty()) path = Printable(pathOnly);
    }
    return method + " " + path + " " + std::to_string(status) + " - ms";
}

} // namespace server
