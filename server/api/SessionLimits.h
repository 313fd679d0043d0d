#pragma once
// How long each member of a stored session may be; a longer one is refused with 400 naming it.
// Numbers are decimal texts, so the members every leaderboard row shows stay short and plain.
#include "wire/UserSession.h"

#include <cstddef>
#include <span>
#include <string>

namespace server {

class SessionLimits {
public:
    enum class Kind {
        Name,     // TextRules::maxNameLength characters
        Decimal,  // "" or a decimal integer of at most maxShortLength characters
        Short,    // a flag or word of at most maxShortLength characters
        Email,    // maxEmailLength characters
        SocialId, // TextRules::maxSocialIdLength characters
        Record,   // a JSON record of at most TextRules::maxRecordLength bytes
        Stats,    // the statistics record every leaderboard row carries: maxStatsLength bytes
    };
    struct Member {
        const char* name;
        std::string UserSession::*field;
        Kind kind;
    };

    static constexpr std::size_t maxEmailLength = 254;
    static constexpr std::size_t maxStatsLength = 512; // the twelve counters take about 400

    static std::span<const Member> Members(); // every member of UserSession
    // Throws HttpError 400 naming the first member over its limit.
    static void Check(const UserSession& session);
};

} // namespace server
