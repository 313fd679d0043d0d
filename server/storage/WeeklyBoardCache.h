#pragma once
// The week's board shared by every request of the process. A request that finds it older than
// the lag (or than four reads of the board, when that is longer, so that reading a board of a
// million players takes at most a quarter of a core) has it read again from the database on a
// thread of its own and is answered, as every request meanwhile, from the board before. A
// request after a quiet lag without requests that finds it older than twice the lag, or the
// first of a week, waits for the read. So an answer comes from a board read less than twice the
// lag before the request, or, under load, less than the lag and one read: a write, of this
// process or another, shows in the answers to requests made that long after its commit.
#include "server/storage/BoardSnapshot.h"
#include "server/storage/Database.h"
#include "server/support/ServiceClock.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace server {

class WeeklyBoardCache {
public:
    WeeklyBoardCache(Database& database, std::chrono::milliseconds lag, ServiceClock clock)
        : database_(database), lag_(lag), clock_(std::move(clock)) {}
    ~WeeklyBoardCache();                       // waits for a read in progress
    WeeklyBoardCache(const WeeklyBoardCache&) = delete;
    WeeklyBoardCache& operator=(const WeeklyBoardCache&) = delete;

    // The board of the week that starts at `weekStart`, with at least its first `limit` rows whole. Throws
    // StorageError when it must be read and cannot.
    std::shared_ptr<const BoardSnapshot> Board(std::int64_t weekStart, int limit);

private:
    bool Fresh(const BoardSnapshot& board, std::int64_t weekStart, int limit, std::chrono::system_clock::time_point now) const;
    std::chrono::system_clock::duration Lag() const;   // the lag, or four reads of the board when longer
    std::shared_ptr<const BoardSnapshot> Read(std::int64_t weekStart, int limit, std::chrono::system_clock::time_point now);
    static bool Usable(const BoardSnapshot& board, std::int64_t weekStart, int limit);
    void Store(std::shared_ptr<const BoardSnapshot> board); // ends a read; null keeps the board before

    Database& database_;
    std::chrono::milliseconds lag_;
    ServiceClock clock_;
    std::mutex mutex_;
    std::condition_variable read_;
    std::shared_ptr<const BoardSnapshot> board_;
    bool reading_ = false;
    std::chrono::system_clock::time_point asked_; // the last request's time
    std::chrono::steady_clock::duration lastRead_{}; // how long the last read of the board took
    std::thread reader_;                       // the last read beside the requests
};

} // namespace server
