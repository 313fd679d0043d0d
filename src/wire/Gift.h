#pragma once
// Body of a chip gift (gifttype 1) or a request for chips (gifttype 3, giftname "0").
#include "wire/JsonRecord.h"

#include <cstdint>
#include <string>

struct Gift {
    std::string giftname;              // chip amount in decimal
    std::string from_username;
    std::string giftfrom;              // sender's social id
    std::string giftto;                // receiver's social id
    int gifttype = 1;
    std::string appid = "1";
    std::int64_t giftid = 0;

    BRINDLE_JSON_FIELDS(giftname, from_username, giftfrom, giftto, gifttype, appid, giftid)
};
