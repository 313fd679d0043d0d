/*
 * Builds a week's board in one read transaction: a light scan of id and balance for every player,
 * then whole rows for the leading ids only. The sorted scan gives the ranks, which are then put in
 * id order for RankOf to search. The snapshot is filled before it is returned as const.
 */
#include "server/storage/BoardSnapshot.h"

#include "server/storage/BoardRows.h"

#include <algorithm>
#include <string>

namespace server {

std::shared_ptr<const BoardSnapshot> BoardSnapshot::Read(Database& database, std::int64_t weekStart, int limit,
                                                         std::chrono::system_clock::time_point takenAt) {
    auto snapshot = std::make_shared<BoardSnapshot>();
    snapshot->weekStart_ = weekStart;
    snapshot->limit_ = limit;
    snapshot->takenAt_ = takenAt;
    // The top rows by id in one statement with a fixed number of parameters; unused places stay
    // NULL, which matches nothing.
    static const std::string topSql = [] {
        std::string sql = std::string(BoardRows::columns) + " FROM accounts WHERE id IN (";
        for (std::size_t i = 1; i <= BoardRows::chunk; ++i) sql += (i > 1 ? ", $" : "$") + std::to_string(i);
        return sql + ")";
    }();
    struct Entry {
        std::int64_t balance, id;
    };
    std::vector<Entry> order;
    auto top = std::make_shared<std::vector<BoardRow>>();
    database.Read([&](SqlSession& sql) {
        sql.Each("SELECT id, balance FROM accounts WHERE session_at >= $1", {weekStart},
                 [&](const SqlRow& row) { order.push_back({row.Int(1), row.Int(0)}); });
        std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.balance != b.balance ? a.balance > b.balance : a.id < b.id; });
        // A negative limit becomes 0 before the cast, which would otherwise turn it into a huge
        // count.
        const std::size_t shown = std::min(order.size(), static_cast<std::size_t>(std::max(limit, 0)));
        for (std::size_t start = 0; start < shown; start += BoardRows::chunk) {
            // With 250 rows to show, the third pass binds 50 ids and leaves 50 NULLs.
            std::vector<SqlValue> params(BoardRows::chunk, nullptr);
            for (std::size_t i = 0; i < BoardRows::chunk && start + i < shown; ++i) params[i] = order[start + i].id;
            for (const SqlRow& row : sql.Query(topSql, params)) top->push_back(BoardRows::Read(row, 0));
        }
        // IN promises no row order, so the rows are sorted again by the same rule as `order`.
        std::sort(top->begin(), top->end(), [](const BoardRow& a, const BoardRow& b) {
            return a.balance != b.balance ? a.balance > b.balance : a.id < b.id;
        });
    });
    snapshot->ranks_.reserve(order.size());
    // Ranks come from positions, so ties get different ones: balances 90 (id 3), 50 (id 2) and 50
    // (id 7) rank 1, 2 and 3.
    for (std::size_t i = 0; i < order.size(); ++i) snapshot->ranks_.push_back({order[i].id, static_cast<std::int64_t>(i) + 1});
    order = {};
    std::sort(snapshot->ranks_.begin(), snapshot->ranks_.end(), [](const Place& a, const Place& b) { return a.id < b.id; });
    snapshot->top_ = std::move(top);
    return snapshot;
}

std::int64_t BoardSnapshot::RankOf(std::int64_t id) const {
    // For an absent id the search stops at the next larger one or the end, hence both checks
    // below.
    const auto found = std::lower_bound(ranks_.begin(), ranks_.end(), id, [](const Place& place, std::int64_t key) { return place.id < key; });
    return found != ranks_.end() && found->id == id ? found->rank : 0;
}

} // namespace server
