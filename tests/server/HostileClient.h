#pragma once
// A player who sends what the game never would, over loopback, and a look at what the
// database holds afterwards, past every answer the service gives.
#include "ServiceFixture.h"

#include <httplib.h>

#include <cstdint>
#include <string>

namespace server::testing {

class HostileClient {
public:
    // `http` must outlive it: a restarted service needs a new one.
    HostileClient(httplib::Client& http, std::string databaseUrl) : http_(http), databaseUrl_(std::move(databaseUrl)) {}

    // A gift from `from`'s own social id, with whatever amount, type and shown name.
    httplib::Result Gift(const Player& from, const std::string& to, const std::string& amount, int type = 1,
                         const std::string& shownName = "Admin", const std::string& requestKey = "");
    httplib::Result Session(const Player& player, const UserSession& session);
    // Page of the waiting gifts older than gift `before` (0: the newest).
    httplib::Result Waiting(const Player& player, std::int64_t before = 0);

    // What the database holds.
    std::int64_t StoredBalance(std::int64_t account);
    std::string StoredSession(std::int64_t account);
    std::int64_t GiftsFrom(std::int64_t account);

private:
    httplib::Client& http_;
    std::string databaseUrl_;
};

} // namespace server::testing
