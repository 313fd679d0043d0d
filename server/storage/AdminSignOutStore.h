#pragma once
// Admin sessions that were signed out before they expired. Sessions are signed, not stored, so
// ending one early needs a record every server sharing the database reads.
#include "server/storage/Database.h"

#include <cstdint>
#include <string_view>

namespace server {

class AdminSignOutStore {
public:
    explicit AdminSignOutStore(Database& database) : database_(database) {}

    // Kept until `expiresAt`, when the session would have ended anyway; older ones go now.
    void Add(std::string_view session, std::int64_t expiresAt, std::int64_t now);
    bool Contains(std::string_view session);

private:
    Database& database_;
};

} // namespace server
