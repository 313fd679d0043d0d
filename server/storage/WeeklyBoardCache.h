#pragma once
// The week's board shared by every request of the process. A request that finds it older than
// the lag reads it again from the database; requests meanwhile are answered from the board
// before, so one request a lag waits for the read and the others never do. Writes of other
// processes and of this one show once the board is read again: at most the lag plus one read
// of the board after they were committed.
#include "server/storage/BoardSnapshot.h"
#include "server/storage/Database.h"
#include "server/support/ServiceClock.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace server {

class WeeklyBoardCache {
public:
    WeeklyBoardCache(Database& database, std::chrono::milliseconds lag, ServiceClock clock)
        : database_(database), lag_(lag), clock_(std::move(clock)) {}

    // The board of the week that starts at `weekStart`, with at least its first `limit` rows whole. Throws
    // StorageError when it must be read and cannot.
    std::shared_ptr<const BoardSnapshot> Board(std::int64_t weekStart, int limit);

private:
    bool Fresh(const BoardSnapshot& board, std::int64_t weekStart, int limit, std::chrono::system_clock::time_point now) const;

    Database& database_;
    std::chrono::milliseconds lag_;
    ServiceClock clock_;
    std::mutex mutex_;
    std::condition_variable read_;
    std::shared_ptr<const BoardSnapshot> board_;
    bool reading_ = false;
};

} // namespace server
