#pragma once
// Body of the friends leaderboard: "list" holds the social ids as a JSON array of texts, or a
// text that holds such an array (the game sends the text it built).
#include "wire/JsonRecord.h"

#include <string>

struct SocialLeaderboardRequest {
    std::string appid = "1";
    wire::Json list;

    BRINDLE_JSON_FIELDS(appid, list)
};
