#pragma once
// Answer of registration and of both account look-ups.
#include "wire/JsonRecord.h"
#include "wire/RegisterUserPayload.h"

#include <string>

struct UserRegistrationHeader {
    std::string message;
    RegisterUserPayload payload;
    bool success = false;

    BRINDLE_JSON_FIELDS(message, payload, success)
};
