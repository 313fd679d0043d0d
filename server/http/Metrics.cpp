/*
 * Counts answers, their timing, their fates and refusals in maps under one lock, and writes them
 * out as Prometheus text. Request paths are first reduced to a fixed list of route templates, so
 * the number of series does not grow with the ids or paths clients send. A refusal noted during a
 * request waits in a thread-local string until CountAnswer runs on the same thread, so the note
 * has to come before the count. CountRefusal needs no answer and counts at once.
 */
#include "server/http/Metrics.h"

#include "wire/ServicePaths.h"
#include "platform/SocialPaths.h"
#include "server/http/RoutePath.h"

#include <cstdio>
#include <vector>

namespace server {
namespace {

thread_local std::string noted;

// ":id" stands for any one segment.
const std::vector<std::string>& Routes() {
    // Built once on first use and not changed after, so the views RouteOf returns into these
    // strings stay valid.
    static const std::vector<std::string> routes = [] {
        std::vector<std::string> all = {"/", "/healthz", "/metrics", "/social/:id/picture", "/admin", "/admin/", "/admin/signin",
                                        "/admin/signout", "/admin/players", "/admin/style.css", "/admin/thread/:id",
                                        "/admin/thread/:id/reply", "/admin/players/:id/devices",
                                        "/admin/players/:id/devices/revoke"};
        for (const std::string_view path : wire::ServicePaths::routed) all.push_back(RouteTemplate(path));
        for (const std::string_view path : platform::SocialPaths::routed) all.push_back(RouteTemplate(path));
        return all;
    }();
    return routes;
}

// Walks both strings together: for /admin/thread/:id/reply and /admin/thread/42/reply the literal
// parts cancel, :id swallows 42, and /reply must then match in full. Leftovers on either side mean
// no match.
bool Matches(std::string_view route, std::string_view path) {
    while (!route.empty() && !path.empty()) {
        if (route.starts_with(":id")) {
            const auto end = path.find('/');
            // An empty segment is not an id: /admin/thread//reply does not match the reply route.
            if (end == 0) return false;
            path = end == std::string_view::npos ? std::string_view{} : path.substr(end);
            route.remove_prefix(3);
            continue;
        }
        if (route.front() != path.front()) return false;
        route.remove_prefix(1);
        path.remove_prefix(1);
    }
    return route.empty() && path.empty();
}

std::string Escaped(std::string_view value) {
    std::string out;
    for (const char c : value) {
        if (c == '\\' || c == '"') out.push_back('\\');
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out.push_back(c);
    }
    return out;
}

// Seventeen digits bring a double back exactly; bucket bounds pass %g instead, so 0.1 prints as
// 0.1 and not 0.10000000000000001.
std::string Number(double value, const char* format = "%.17g") {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void Header(std::string& out, const char* name, const char* type, const char* help) {
    out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

} // namespace

std::string_view Metrics::RouteOf(std::string_view path) {
    for (const std::string_view route : Routes())
        if (Matches(route, path)) return route;
    return "other";
}

void Metrics::NoteRefusal(std::string_view kind) { noted = kind; }

void Metrics::CountAnswer(std::string_view method, std::string_view path, int status, double seconds) {
    const std::string route(RouteOf(path));
    // Only the methods the service answers become labels; anything else is one series.
    std::string verb(method);
    if (verb != "GET" && verb != "POST" && verb != "PATCH" && verb != "HEAD" && verb != "PUT" && verb != "DELETE") verb = "other";
    std::string refusal;
    // The swap empties the note, so one kind is counted once and does not stick to this thread's
    // next answer.
    refusal.swap(noted);
    std::lock_guard lock(mutex_);
    ++answers_[{verb, route, status}];
    // A negative time marks an answer without a timing, as HttpServer passes for its own refusals;
    // it is counted above but stays out of the histogram.
    if (seconds >= 0) {
        Histogram& histogram = latency_[route];
        // Buckets are cumulative: with bounds 0.1, 0.5 and 1, an answer of 0.3 seconds adds to the
        // last two. One slower than every bound adds only to the total and the sum.
        for (std::size_t i = 0; i < buckets.size(); ++i)
            if (seconds <= buckets[i]) ++histogram.counts[i];
        ++histogram.total;
        histogram.sum += seconds;
    }
    if (!refusal.empty()) ++refusals_[refusal];
}

void Metrics::CountOutcome(std::string_view outcome) {
    // Only the first word becomes the label: "cut at the stop after 10 of 500 bytes" counts as
    // cut, so byte numbers do not make new series.
    const std::string fate(outcome.substr(0, outcome.find_first_of(" ,")));
    if (fate.empty()) return;
    std::lock_guard lock(mutex_);
    ++outcomes_[fate];
}

void Metrics::CountRefusal(std::string_view kind) {
    std::lock_guard lock(mutex_);
    ++refusals_[std::string(kind)];
}

void Metrics::CountDatabaseError() { ++databaseErrors_; }

std::string Metrics::Render() const {
    std::string out;
    std::lock_guard lock(mutex_);
    Header(out, "brindle_http_requests_total", "counter", "Answers by method, route and status.");
    for (const auto& [key, count] : answers_) {
        const auto& [method, route, status] = key;
        // The method goes in unescaped because CountAnswer lets through only its fixed words.
        out += "brindle_http_requests_total{method=\"" + method + "\",route=\"" + Escaped(route) + "\",status=\"" +
               std::to_string(status) + "\"} " + std::to_string(count) + "\n";
    }
    Header(out, "brindle_http_request_duration_seconds", "histogram", "Time from a request read whole to its answer made.");
    for (const auto& [route, histogram] : latency_) {
        const std::string label = "route=\"" + Escaped(route) + "\"";
        for (std::size_t i = 0; i < buckets.size(); ++i)
            out += "brindle_http_request_duration_seconds_bucket{" + label + ",le=\"" + Number(buckets[i], "%g") + "\"} " +
                   std::to_string(histogram.counts[i]) + "\n";
        // The +Inf bucket is the total, since it must also hold answers slower than the last
        // bound.
        out += "brindle_http_request_duration_seconds_bucket{" + label + ",le=\"+Inf\"} " + std::to_string(histogram.total) + "\n";
        out += "brindle_http_request_duration_seconds_sum{" + label + "} " + Number(histogram.sum) + "\n";
        out += "brindle_http_request_duration_seconds_count{" + label + "} " + std::to_string(histogram.total) + "\n";
    }
    Header(out, "brindle_http_answers_total", "counter", "What became of answers: written, cut at the write deadline or the stop, lost.");
    for (const auto& [fate, count] : outcomes_)
        out += "brindle_http_answers_total{outcome=\"" + Escaped(fate) + "\"} " + std::to_string(count) + "\n";
    Header(out, "brindle_refusals_total", "counter", "Requests and connections refused to protect the service, by kind.");
    for (const auto& [kind, count] : refusals_)
        out += "brindle_refusals_total{kind=\"" + Escaped(kind) + "\"} " + std::to_string(count) + "\n";
    Header(out, "brindle_http_open_connections", "gauge", "Connections open now.");
    // With no source set, the gauge reads 0.
    out += "brindle_http_open_connections " + std::to_string(openConnections_ ? openConnections_() : 0) + "\n";
    Header(out, "brindle_database_errors_total", "counter", "Requests answered 503 because the database failed.");
    out += "brindle_database_errors_total " + std::to_string(databaseErrors_.load()) + "\n";
    Header(out, "brindle_database_pool_waits_total", "counter", "Times a request waited for a free database connection.");
    out += "brindle_database_pool_waits_total " + std::to_string(poolWaits_ ? poolWaits_() : 0) + "\n";
    return out;
}

} // namespace server
