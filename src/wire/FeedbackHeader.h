#pragma once
// Answer of the feedback history, oldest message first.
#include "wire/FeedbackPayload.h"
#include "wire/JsonRecord.h"

#include <string>
#include <vector>

struct FeedbackHeader {
    std::string message;
    std::vector<FeedbackPayload> payload;
    bool success = false;

    BRINDLE_JSON_FIELDS(message, payload, success)
};
