#pragma once
// The chip gifts being sent, from the save that takes their chips off until the service has
// answered for certain. Each carries the request key it is sent (and resent) with, so the service
// creates it once however often it is asked; the chips come back only on a refusal, in the same
// save that drops the record.
#include "online/GiftJournal.h"
#include "wire/Gift.h"
#include "wire/JsonRecord.h"

#include <cstdint>
#include <string>

struct GiftSending {
    static constexpr const char* StoredKey = "_giftssending";

    std::string key;         // random hex, sent as the request key header
    std::int64_t amount = 0; // the chips held for it
    Gift gift;

    BRINDLE_JSON_FIELDS(key, amount, gift)

    const std::string& id() const { return key; }
};

using GiftsSending = GiftJournal<GiftSending>;
