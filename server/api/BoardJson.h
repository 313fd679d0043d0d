#pragma once
// The weekly leaderboard's answer written straight from stored rows: the same text as the
// DashboardHeader record would give, without building and parsing a record per row.
#include "server/storage/BoardRow.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace server {

class BoardJson {
public:
    // Either answer stays below this whatever players store: rows past it are left off.
    static constexpr std::size_t maxBytes = 64 * 1024;

    static std::string Weekly(std::span<const BoardRow> rows, std::int64_t rank, std::int64_t weekStart);
    // The friends board: no rank in "message".
    static std::string Friends(std::span<const BoardRow> rows, std::int64_t weekStart);
    static void AppendRow(std::string& out, const BoardRow& row);

private:
    static std::string Board(std::span<const BoardRow> rows, std::string_view message, std::int64_t weekStart);
};

} // namespace server
