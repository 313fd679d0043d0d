#pragma once
// The columns a leaderboard row is read from, and the row made of them.
#include "server/storage/BoardRow.h"
#include "server/storage/SqlRow.h"

#include <cstddef>
#include <string_view>

namespace server {

class BoardRows {
public:
    // A SELECT of a row's columns; the whole session only for rows written before public_fields
    // existed.
    static constexpr std::string_view columns =
        "SELECT id, username, social_id, balance, level, current_login_at, last_login_at,"
        " public_fields, CASE WHEN public_fields IS NULL THEN session END";
    static constexpr std::size_t chunk = 100;   // ids looked up in one statement

    // The row from the answer's columns in the order above, starting at `first`.
    static BoardRow Read(const SqlRow& row, std::size_t first);
};

} // namespace server
