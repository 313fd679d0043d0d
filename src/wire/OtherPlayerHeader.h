#pragma once
// Answer of the single-player look-up: the player's weekly rank in "message" ("0" unranked) and
// the number of players on this week's board (absent, so 0, from a service that does not count).
#include "wire/DashboardPayload.h"
#include "wire/JsonRecord.h"

#include <cstdint>
#include <string>

struct OtherPlayerHeader {
    std::string message;
    DashboardPayload payload;
    bool success = false;
    std::string timeleft;
    std::int64_t weeklyplayers = 0;

    BRINDLE_JSON_FIELDS(message, payload, success, timeleft, weeklyplayers)
};
