#pragma once
// Answer of the gift list: one page of the waiting gifts, newest first. The next page is asked
// for with "?before=" + "next"; "next" is 0 on the last page. "waiting" counts every gift
// waiting, on all pages.
#include "wire/GiftsPayload.h"
#include "wire/JsonRecord.h"

#include <cstdint>
#include <string>
#include <vector>

struct ReceivedGiftsHeader {
    std::string message;
    std::vector<GiftsPayload> payload;
    bool success = false;
    std::int64_t next = 0;
    std::int64_t waiting = 0;

    BRINDLE_JSON_FIELDS(message, payload, success, next, waiting)
};
