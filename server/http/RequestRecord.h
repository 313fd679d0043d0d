#pragma once
// What the request log says of one answer: method, path (no query), status, time taken and
// what became of it. Never a header, a query or a body, so no secret reaches the log.
#include <chrono>
#include <optional>
#include <string>

namespace server {

struct RequestRecord {
    std::string method = "-";
    std::string path = "-";
    int status = 0;
    std::optional<double> milliseconds;   // none when refused before it was read whole
    std::string outcome;                  // "written", "cut at the write deadline after ...", "lost ..."
    std::string note;                     // why a connection was refused ("1000 connections open")

    bool empty() const { return status == 0; }
    // "GET /usersession/7 200 1.4 ms written"
    std::string Line() const;
    // One JSON object: time, level, method, route, status, ms, outcome (and note).
    std::string Json(std::chrono::system_clock::time_point at) const;
    // A message of the service's own as one JSON object of the same shape: time, level, message.
    static std::string JsonMessage(std::string_view message, std::chrono::system_clock::time_point at);
};

} // namespace server
