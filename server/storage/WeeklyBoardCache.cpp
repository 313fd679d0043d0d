#include "server/storage/WeeklyBoardCache.h"

#include <algorithm>

namespace server {

bool WeeklyBoardCache::Fresh(const BoardSnapshot& board, std::int64_t weekStart, int limit,
                             std::chrono::system_clock::time_point now) const {
    // A clock set back counts as out of date too.
    const auto age = now - board.takenAt();
    return board.weekStart() == weekStart && board.limit() >= limit && age >= decltype(age)::zero() && age < lag_;
}

std::shared_ptr<const BoardSnapshot> WeeklyBoardCache::Board(std::int64_t weekStart, int limit) {
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto now = clock_();
        if (board_ && Fresh(*board_, weekStart, limit, now)) return board_;
        if (reading_) {
            // Another request reads it: the board before serves until then, unless it is of
            // another week or shape.
            if (board_ && board_->weekStart() == weekStart && board_->limit() >= limit) return board_;
            read_.wait(lock);
            continue;
        }
        reading_ = true;
        // As many rows whole as any request asked for, so that requests of two shapes share it.
        if (board_ && board_->weekStart() == weekStart) limit = std::max(limit, board_->limit());
        lock.unlock();
        std::shared_ptr<const BoardSnapshot> board;
        try {
            board = BoardSnapshot::Read(database_, weekStart, limit, now);
        } catch (...) {
            lock.lock();
            reading_ = false;
            read_.notify_all();
            throw;
        }
        lock.lock();
        reading_ = false;
        board_ = board;
        read_.notify_all();
        return board;
    }
}

} // namespace server
