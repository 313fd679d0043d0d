#pragma once
// Answer of both leaderboards: rows in rank order, the caller's weekly rank in "message" and the
// week's start (ISO 8601 with offset) in "timeleft".
#include "wire/DashboardPayload.h"
#include "wire/JsonRecord.h"

#include <string>
#include <vector>

struct DashboardHeader {
    std::string message;
    std::vector<DashboardPayload> payload;
    bool success = false;
    std::string timeleft;

    BRINDLE_JSON_FIELDS(message, payload, success, timeleft)
};
