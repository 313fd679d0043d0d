#pragma once
// The chip gifts being sent, kept in the stored settings from the save that takes their chips
// off until the service has answered for certain. Each carries the request key it is sent (and
// resent) with, so the service creates it once however often it is asked; the chips come back
// only on a refusal, in the same save that drops the record.
#include "online/wire/Gift.h"
#include "online/wire/JsonRecord.h"

#include <cstdint>
#include <string>
#include <vector>

struct GiftSending {
    std::string key;         // random hex, sent as the request key header
    std::int64_t amount = 0; // the chips held for it
    Gift gift;

    BRINDLE_JSON_FIELDS(key, amount, gift)
};

class GiftsSending {
public:
    static constexpr const char* Key = "_giftssending";

    std::vector<GiftSending> gifts;

    BRINDLE_JSON_FIELDS(gifts)

    static GiftsSending Load();   // what the store holds; empty when nothing (or nothing readable)
    static std::string NewKey();  // 32 random hex digits
    void Store() const;           // into the stored settings, unsaved: the caller's save writes it
    bool Contains(const std::string& key) const;
    void Add(GiftSending gift);   // once per key
    bool Remove(const std::string& key); // whether it was there
};
