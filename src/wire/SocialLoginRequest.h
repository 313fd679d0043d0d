#pragma once
// Body of the stand-in social network's login: a new name creates the account.
#include "wire/JsonRecord.h"

#include <string>

struct SocialLoginRequest {
    std::string name;
    std::string password;

    BRINDLE_JSON_FIELDS(name, password)
};
