#pragma once
// The gifts being collected, kept in the stored settings from before the service is asked to
// consume one until its chips are credited. Credit and removal reach the store in one save, so
// a crash between the service's answer and that save leaves the gift here, to be settled on the
// next try instead of lost.
#include "online/wire/JsonRecord.h"

#include <cstdint>
#include <vector>

struct GiftInFlight {
    std::int64_t giftid = 0;
    std::int64_t amount = 0;

    BRINDLE_JSON_FIELDS(giftid, amount)
};

class GiftsInFlight {
public:
    static constexpr const char* Key = "_giftsinflight";

    std::vector<GiftInFlight> gifts;

    BRINDLE_JSON_FIELDS(gifts)

    static GiftsInFlight Load();   // what the store holds; empty when nothing (or nothing readable)
    void Store() const;            // into the stored settings, unsaved: the caller's save writes it
    bool Contains(std::int64_t giftId) const;
    void Add(GiftInFlight gift);   // once per gift id
    void Remove(std::int64_t giftId);
};
