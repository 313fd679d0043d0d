#pragma once
// One waiting gift as the service lists it; "giftid" is what consuming it takes.
#include "wire/JsonRecord.h"

#include <cstdint>
#include <string>

struct GiftsPayload {
    std::string appid;
    std::string from_username;
    std::string giftfrom;
    std::int64_t giftid = 0;
    std::string giftname;
    std::string giftto;
    int gifttype = 1;                  // 3 = a request

    BRINDLE_JSON_FIELDS(appid, from_username, giftfrom, giftid, giftname, giftto, gifttype)
};
