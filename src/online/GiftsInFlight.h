#pragma once
// The gifts being collected, from before the service is asked to consume one until its chips are
// credited (the credit and the removal reach the store in one save).
#include "online/GiftJournal.h"
#include "online/wire/JsonRecord.h"

#include <cstdint>

struct GiftInFlight {
    static constexpr const char* StoredKey = "_giftsinflight";

    std::int64_t giftid = 0;
    std::int64_t amount = 0;

    BRINDLE_JSON_FIELDS(giftid, amount)

    std::int64_t id() const { return giftid; }
};

using GiftsInFlight = GiftJournal<GiftInFlight>;
