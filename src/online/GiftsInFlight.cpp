/*
 * Keeps the list of gifts being collected as JSON in the stored settings, and looks up and changes
 * the loaded copy by gift id. Changes from Add and Remove stay in that copy until Store is called
 * on it.
 */
#include "online/GiftsInFlight.h"

#include "platform/StoredSettings.h"
#include "platform/engine/Log.h"

#include <algorithm>

GiftsInFlight GiftsInFlight::Load() {
    GiftsInFlight journal;
    const std::string text = platform::StoredSettings::instance().GetString(Key, "");
    if (text.empty()) return journal;
    if (const auto read = wire::FromJson(text, journal); !read) {
        engine::Log::Error("stored gifts in flight unreadable: " + read.error());
        // A fresh journal, so whatever the failed read may have put into the first one is dropped.
        return {};
    }
    return journal;
}

void GiftsInFlight::Store() const {
    platform::StoredSettings::instance().SetString(Key, gifts.empty() ? std::string() : wire::ToJson(*this));
}

bool GiftsInFlight::Contains(std::int64_t giftId) const {
    return std::any_of(gifts.begin(), gifts.end(), [giftId](const GiftInFlight& g) { return g.giftid == giftId; });
}

void GiftsInFlight::Add(GiftInFlight gift) {
    if (!Contains(gift.giftid)) gifts.push_back(gift);
}

void GiftsInFlight::Remove(std::int64_t giftId) {
    std::erase_if(gifts, [giftId](const GiftInFlight& g) { return g.giftid == giftId; });
}
