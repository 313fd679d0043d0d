#pragma once
// Answer of creating and of consuming a gift: the gift as stored.
#include "wire/GiftsPayload.h"
#include "wire/JsonRecord.h"

#include <string>

struct GiftAnswer {
    std::string message;
    GiftsPayload payload;
    bool success = false;

    BRINDLE_JSON_FIELDS(message, payload, success)
};
