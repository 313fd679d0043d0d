#pragma once
// The plain answer: a session update's acknowledgement, a submitted feedback, and every refusal
// ({"message":"why","success":false} with a 4xx or 5xx status).
#include "wire/JsonRecord.h"

#include <string>

struct ServiceAnswer {
    std::string message;
    bool success = false;

    BRINDLE_JSON_FIELDS(message, success)
};
