/*
 * Writes a RequestRecord as a plain text line or as one JSON object, and the service's own
 * messages as JSON of the same shape. Both JSON forms share Utc for the time, and ordered_json
 * keeps the keys in the order they are set here.
 */
#include "server/http/RequestRecord.h"

#include "server/http/Metrics.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace server {
namespace {

// 1500 ms after the epoch gives "1970-01-01T00:00:01.500Z". gmtime_r fills the caller's own tm, so
// threads logging at once do not share a buffer.
std::string Utc(std::chrono::system_clock::time_point at) {
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[96]; // room for any year the integers can hold
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(millis % 1000));
    return text;
}

// Lines of the service's own that tell of a failure.
const char* LevelOf(std::string_view message) {
    // The prefixes are tested first, so "storage: cannot open" is an error although it also
    // contains "cannot".
    if (message.starts_with("storage: ") || message.starts_with("failure: ")) return "error";
    if (message.find("refus") != std::string_view::npos || message.find("cannot") != std::string_view::npos) return "warning";
    return "info";
}

} // namespace

std::string RequestRecord::Line() const {
    std::string line = method + " " + path + " " + std::to_string(status);
    if (milliseconds) {
        char time[32];
        std::snprintf(time, sizeof time, " %.1f ms", *milliseconds);
        line += time;
    } else {
        line += " - ms";
    }
    if (!outcome.empty()) line += " " + outcome;
    // A refused connection without time or outcome reads "- - 503 - ms, 1000 connections open".
    if (!note.empty()) line += ", " + note;
    return line;
}

std::string RequestRecord::Json(std::chrono::system_clock::time_point at) const {
    nlohmann::ordered_json object;
    object["time"] = Utc(at);
    object["level"] = status >= 500 ? "error" : status >= 400 ? "warning" : "info";
    object["method"] = method;
    // The route template, never the path itself: the path may carry a name or an address.
    object["route"] = std::string(Metrics::RouteOf(path));
    object["status"] = status;
    // Rounded to one decimal: 1.44 becomes 14.4, then 14, then 1.4. An unknown time is written as
    // null, so the key is there either way.
    if (milliseconds) object["ms"] = std::round(*milliseconds * 10) / 10;
    else object["ms"] = nullptr;
    if (!outcome.empty()) object["outcome"] = outcome;
    if (!note.empty()) object["note"] = note;
    // Invalid UTF-8, which a request's method may carry, is replaced; the default handler would
    // throw here. The indent of -1 keeps the object on one line.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string RequestRecord::JsonMessage(std::string_view message, std::chrono::system_clock::time_point at) {
    nlohmann::ordered_json object;
    object["time"] = Utc(at);
    object["level"] = LevelOf(message);
    object["message"] = std::string(message);
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace server
