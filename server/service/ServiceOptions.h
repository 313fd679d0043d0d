#pragma once
// How a BrindleService runs: where it listens, its database and the clock it reads.
#include "server/social/PasswordCost.h"
#include "server/storage/GiftLimits.h"
#include "server/support/ServiceClock.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// How log lines are written: plain text, or one JSON object a line for journald and log shippers.
enum class LogFormat { text, json };

struct ServiceOptions {
    std::string databaseUrl;                   // "sqlite:///absolute/path.db"; "" = the default in the data directory
    std::string bindAddress = "127.0.0.1";
    int port = 0;                              // 0 = a free port, chosen at start
    bool explicitFriends = false;              // social friends only by `social befriend`, not everyone
    ServiceClock clock;                        // empty = the system clock
    std::function<void(std::string_view)> log; // one line per request; empty = standard error
    LogFormat logFormat = LogFormat::text;
    PasswordCost passwordCost;
    std::size_t passwordHashes = 4;            // password hashes computed at once; a few more wait, then 503
    // A request must arrive whole within requestTimeout of its first byte, with no silence
    // longer than readTimeout inside it (else 408 and the connection closed).
    std::chrono::milliseconds requestTimeout{10000};
    std::chrono::milliseconds readTimeout{5000};
    std::chrono::milliseconds writeTimeout{5000}; // an answer the client has not taken by then is cut
    std::chrono::milliseconds idleTimeout{5000}; // an idle kept-alive connection is closed after this
    std::size_t threads = 16;                  // requests answered at once; idle connections hold none
    std::size_t maxConnections = 1000;         // open at once; more are answered 503 and closed
    std::size_t maxConnectionsPerAddress = 64; // open at once from one address (IPv6: one /64); more 503
    std::size_t registrationsPerMinute = 30;   // new accounts from one address; more are answered 429
    // The weekly board and ranks come from a board of the whole week kept by the process and
    // read again when a request finds it this much older than the clock; 0 = every request reads
    // the database (a cost that grows with the week's players).
    std::chrono::milliseconds boardLag{1000};
    // The admin page's token; nullopt = BRINDLE_ADMIN_TOKEN from the environment, "" = no page.
    std::optional<std::string> adminToken;
    GiftLimits giftLimits;                     // chips per gift, gifts and requests per sender and day
};

} // namespace server
