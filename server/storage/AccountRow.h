#pragma once
// One account as stored: its ids, the last session record and the times the service keeps.
#include "wire/UserSession.h"

#include <cstdint>
#include <string>

namespace server {

struct AccountRow {
    std::int64_t id = 0;
    std::string username;
    std::string socialId;              // "" when no social id is linked
    std::int64_t balance = 0;
    std::int64_t level = 0;
    UserSession session;               // the player's copy as the last update sent it
    std::int64_t createdAt = 0;        // Unix seconds, as the times below
    std::int64_t currentLoginAt = 0;
    std::int64_t lastLoginAt = 0;
    std::int64_t sessionAt = 0;        // 0 before the first session update
};

} // namespace server
