#pragma once
// The weekly leaderboard's answer written straight from stored rows: the same text as the
// DashboardHeader record would give, without building and parsing a record per row.
#include "server/storage/BoardRow.h"

#include <cstdint>
#include <span>
#include <string>

namespace server {

class BoardJson {
public:
    // The weekly answer stays below this whatever players store: rows past it are left off.
    static constexpr std::size_t maxBytes = 64 * 1024;

    static std::string Weekly(std::span<const BoardRow> rows, std::int64_t rank, std::int64_t weekStart);
    static void AppendRow(std::string& out, const BoardRow& row);
};

} // namespace server
