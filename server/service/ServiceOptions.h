#pragma once
// How a BrindleService runs: where it listens, its database and the clock it reads.
#include "server/social/PasswordCost.h"
#include "server/support/ServiceClock.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct ServiceOptions {
    std::string databaseUrl;                   // "sqlite:///absolute/path.db"; "" = the default in the data directory
    std::string bindAddress = "127.0.0.1";
    int port = 0;                              // 0 = a free port, chosen at start
    bool explicitFriends = false;              // social friends only by `social befriend`, not everyone
    ServiceClock clock;                        // empty = the system clock
    std::function<void(std::string_view)> log; // one line per request; empty = standard error
    PasswordCost passwordCost;
    std::chrono::seconds readTimeout{5};       // a client that sends nothing for this long is dropped
    std::chrono::seconds writeTimeout{5};
    std::chrono::seconds idleTimeout{5};       // an idle kept-alive connection is closed after this
    std::size_t threads = 16;
    // The admin page's token; nullopt = BRINDLE_ADMIN_TOKEN from the environment, "" = no page.
    std::optional<std::string> adminToken;
};

} // namespace server
