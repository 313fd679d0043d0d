#pragma once
// The gifts being collected, from before the service is asked to consume one until its chips are
// credited (the credit and the removal reach the store in one save). Each carries the request key
// it is asked (and asked again) with, so a repeat is told from another device's collection.
#include "online/GiftJournal.h"
#include "wire/JsonRecord.h"

#include <cstdint>
#include <string>

struct GiftInFlight {
    static constexpr const char* StoredKey = "_giftsinflight";

    std::int64_t giftid = 0;
    std::int64_t amount = 0;
    std::string key; // random hex, sent as the request key header; empty in records from before keys

    BRINDLE_JSON_FIELDS(giftid, amount, key)

    std::int64_t id() const { return giftid; }
};

using GiftsInFlight = GiftJournal<GiftInFlight>;
