#pragma once
// The session's members that leaderboard rows show, stored beside the session as a JSON array
// of texts, so that a board is written without reading and parsing whole sessions.
#include "wire/UserSession.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace server {

class PublicFields {
public:
    static constexpr std::size_t count = 15;
    // In this order: appid, userstats, gameplayedOffline, losecount, ddnq, foldcount, bonusplay,
    // bonusfold, gameplayedonline, gameplayedpractice, login_count, platform, wins, avatar_id,
    // multibalance.
    using Tokens = std::array<std::string_view, count>;

    static std::string Of(const UserSession& session);
    // The members of `Of`'s text as JSON string tokens, quotes and escapes kept; false when the
    // text is no such array.
    static bool Split(std::string_view text, Tokens& tokens);
};

} // namespace server
