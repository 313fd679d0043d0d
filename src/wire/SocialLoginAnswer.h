#pragma once
// Answer of the social login and of a token refresh.
#include "wire/JsonRecord.h"

#include <cstdint>
#include <string>

struct SocialLoginAnswer {
    std::string access_token;          // send as "Authorization: Bearer" and as X-Social-Token
    std::string id;                    // the numeric social id, as text
    std::string name;
    std::int64_t expires_in = 0;       // seconds

    BRINDLE_JSON_FIELDS(access_token, id, name, expires_in)
};
