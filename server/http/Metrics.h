#pragma once
// The service's counters in the Prometheus text format (GET /metrics): answers by method, route
// and status, their latency, what became of them, refusals by kind, database errors and pool
// waits, open connections. Routes are the service's own templates ("/usersession/:id"), so no
// caller can grow the set of series.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

namespace server {

class Metrics {
public:
    // Upper bounds of the latency histogram's buckets, in seconds.
    static constexpr std::array<double, 12> buckets{0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5};

    // One answer made: `seconds` < 0 when it was refused before it was read whole. Counts the
    // refusal noted on this thread with it.
    void CountAnswer(std::string_view method, std::string_view path, int status, double seconds);
    // What became of an answer: "written", "cut ..." or "lost ..."; its first word counts.
    void CountOutcome(std::string_view outcome);
    void CountRefusal(std::string_view kind);
    void CountDatabaseError();
    // Read when the page is made.
    void SetOpenConnections(std::function<std::size_t()> read) { openConnections_ = std::move(read); }
    void SetPoolWaits(std::function<std::uint64_t()> read) { poolWaits_ = std::move(read); }

    std::string Render() const;

    // The route template a path answers on, "other" for none of the service's.
    static std::string_view RouteOf(std::string_view path);
    // For a handler that refuses on purpose (a rate limit, a full queue): names the refusal its
    // answer counts as. Read and cleared on the thread that answers, when the answer is counted.
    static void NoteRefusal(std::string_view kind);

private:
    struct Histogram {
        std::array<std::uint64_t, buckets.size()> counts{};
        std::uint64_t total = 0;
        double sum = 0;
    };
    mutable std::mutex mutex_;
    std::map<std::tuple<std::string, std::string, int>, std::uint64_t> answers_;   // method, route, status
    std::map<std::string, Histogram> latency_;                                    // by route
    std::map<std::string, std::uint64_t> outcomes_;
    std::map<std::string, std::uint64_t> refusals_;
    std::atomic<std::uint64_t> databaseErrors_{0};
    std::function<std::size_t()> openConnections_;
    std::function<std::uint64_t()> poolWaits_;
};

} // namespace server
