#pragma once
// Slows down guessing: failed logins are counted per subject (a name, an address) in the
// database, so every server sharing it counts them together. Five failures are free; after
// that each failure pauses the subject for a while that doubles, from 30 s up to 15 minutes.
#include "server/storage/Database.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace server {

class LoginThrottle {
public:
    static constexpr std::int64_t freeFailures = 5;
    static constexpr std::int64_t firstPause = 30;      // seconds
    static constexpr std::int64_t longestPause = 900;
    static constexpr std::int64_t forgottenAfter = 24 * 3600; // a subject quiet this long starts afresh

    static std::string Name(std::string_view key) { return "name:" + std::string(key); }
    // By AddressKey: an IPv6 caller is counted by its /64, so new addresses do not reset it.
    static std::string Address(std::string_view address);
    static std::string AdminAddress(std::string_view address);
    // The pause after `failures` failures; 0 while they are free.
    static std::int64_t PauseAfter(std::int64_t failures);

    explicit LoginThrottle(Database& database) : database_(database) {}

    // Seconds until every one of the subjects may try again; 0 when they may now.
    std::int64_t WaitFor(std::initializer_list<std::string> subjects, std::int64_t now);
    void Failed(std::initializer_list<std::string> subjects, std::int64_t now);
    void Succeeded(const std::string& subject);

private:
    Database& database_;
};

} // namespace server
