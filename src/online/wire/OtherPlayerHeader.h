#pragma once
// Answer of the single-player look-up: the player's weekly rank in "message" ("0" unranked).
#include "online/wire/DashboardPayload.h"
#include "online/wire/JsonRecord.h"

#include <string>

struct OtherPlayerHeader {
    std::string message;
    DashboardPayload payload;
    bool success = false;
    std::string timeleft;

    BRINDLE_JSON_FIELDS(message, payload, success, timeleft)
};
