/*
 * Carries a guest sign-up whose defaults alone already form a complete body.
 */
#pragma once
// Body of registration: {"username":"Guest","appid":"1"}.
#include "wire/JsonRecord.h"

#include <string>

struct RegisterUserRequest {
    std::string username = "Guest";
    std::string appid = "1";

    BRINDLE_JSON_FIELDS(username, appid)
};
