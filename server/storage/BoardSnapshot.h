#pragma once
// The week's board as the database held it at one moment: every player of the week with their
// rank, ordered by id so that a rank is a binary search, and the top rows whole.
#include "server/storage/BoardRow.h"
#include "server/storage/Database.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace server {

class BoardSnapshot {
public:
    using Rows = std::shared_ptr<const std::vector<BoardRow>>;

    // Reads the players who updated their session since `weekStart`, richest first, ties by id,
    // and the first `limit` of them whole, in one read transaction.
    static std::shared_ptr<const BoardSnapshot> Read(Database& database, std::int64_t weekStart, int limit,
                                                     std::chrono::system_clock::time_point takenAt);

    std::int64_t weekStart() const { return weekStart_; }
    int limit() const { return limit_; }
    std::chrono::system_clock::time_point takenAt() const { return takenAt_; }
    std::int64_t players() const { return static_cast<std::int64_t>(ranks_.size()); }
    std::int64_t RankOf(std::int64_t id) const;      // 0 when not on the board
    const Rows& top() const { return top_; }

private:
    struct Place {
        std::int64_t id;
        std::int64_t rank;
    };

    std::int64_t weekStart_ = 0;
    int limit_ = 0;
    std::chrono::system_clock::time_point takenAt_;
    std::vector<Place> ranks_;         // by id
    Rows top_;
};

} // namespace server
