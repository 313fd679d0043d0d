#include "server/storage/WeeklyBoardCache.h"

#include <algorithm>

namespace server {

WeeklyBoardCache::~WeeklyBoardCache() {
    std::unique_lock lock(mutex_);
    read_.wait(lock, [this] { return !reading_; });
    lock.unlock();
    if (reader_.joinable()) reader_.join();
}

bool WeeklyBoardCache::Fresh(const BoardSnapshot& board, std::int64_t weekStart, int limit,
                             std::chrono::system_clock::time_point now) const {
    // A clock set back counts as out of date too.
    const auto age = now - board.takenAt();
    return Usable(board, weekStart, limit) && age >= decltype(age)::zero() && age < Lag();
}

bool WeeklyBoardCache::Usable(const BoardSnapshot& board, std::int64_t weekStart, int limit) {
    return board.weekStart() == weekStart && board.limit() >= limit;
}

std::chrono::system_clock::duration WeeklyBoardCache::Lag() const {
    // A large board is read less often, so that reading it takes at most a quarter of a core.
    return std::max<std::chrono::system_clock::duration>(lag_, std::chrono::duration_cast<std::chrono::system_clock::duration>(4 * lastRead_));
}

std::shared_ptr<const BoardSnapshot> WeeklyBoardCache::Read(std::int64_t weekStart, int limit, std::chrono::system_clock::time_point now) {
    const auto started = std::chrono::steady_clock::now();
    auto board = BoardSnapshot::Read(database_, weekStart, limit, now);
    std::lock_guard lock(mutex_);
    lastRead_ = std::chrono::steady_clock::now() - started;
    return board;
}

void WeeklyBoardCache::Store(std::shared_ptr<const BoardSnapshot> board) {
    std::lock_guard lock(mutex_);
    if (board) board_ = std::move(board);
    reading_ = false;
    read_.notify_all();
}

std::shared_ptr<const BoardSnapshot> WeeklyBoardCache::Board(std::int64_t weekStart, int limit) {
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto now = clock_();
        if (board_ && Fresh(*board_, weekStart, limit, now)) return board_;
        // While the next is read, the board of the week answers. One out of date starts that
        // read, unless it is older than twice the lag after a quiet lag without requests.
        const bool usable = board_ && Usable(*board_, weekStart, limit);
        const bool busy = now - asked_ < Lag() && now >= asked_;
        asked_ = now;
        const bool recent = usable && (busy || now - board_->takenAt() < 2 * Lag());
        if (reading_) {
            if (usable) return board_;
            read_.wait(lock);
            continue;
        }
        reading_ = true;
        if (recent) {
            // Read again beside the requests, which the board before answers meanwhile; as
            // many rows whole as any request asked for, so that requests of two shapes share it.
            const int rows = std::max(limit, board_->limit());
            // Only the request that set reading_ touches reader_ until the read it starts ends.
            std::thread finished = std::move(reader_);
            lock.unlock();
            if (finished.joinable()) finished.join();
            lock.lock();
            reader_ = std::thread([this, weekStart, rows, now] {
                std::shared_ptr<const BoardSnapshot> board;
                try {
                    board = Read(weekStart, rows, now);
                } catch (...) {
                    // The board before stays, and the next request out of date tries again; a
                    // request that must read the board itself meets the failure.
                }
                Store(std::move(board));
            });
            return board_;
        }
        // No board of this week yet, or one from before a quiet while: this request reads it,
        // the others wait for it.
        lock.unlock();
        std::shared_ptr<const BoardSnapshot> board;
        try {
            board = Read(weekStart, limit, now);
        } catch (...) {
            Store(nullptr);
            throw;
        }
        Store(board);
        return board;
    }
}

} // namespace server
