/*
 * Pairs the service's message and success flag with the gift records, an empty list by default.
 */
#pragma once
// Answer of the gift list.
#include "online/wire/GiftsPayload.h"
#include "online/wire/JsonRecord.h"

#include <string>
#include <vector>

struct ReceivedGiftsHeader {
    std::string message;
    std::vector<GiftsPayload> payload;
    bool success = false;

    BRINDLE_JSON_FIELDS(message, payload, success)
};
