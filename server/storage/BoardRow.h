#pragma once
// One leaderboard row as stored: what the row shows and nothing of the rest of the session.
#include <cstdint>
#include <string>

namespace server {

struct BoardRow {
    std::int64_t id = 0;
    std::string username;
    std::string socialId;              // "" when no social id is linked
    std::int64_t balance = 0;
    std::int64_t level = 0;
    std::int64_t currentLoginAt = 0;
    std::int64_t lastLoginAt = 0;
    std::string publicFields;          // PublicFields::Of the session
};

} // namespace server
