/*
 * Keeps the list of gifts being sent as JSON in the stored settings and makes the random keys that
 * tell them apart. A caller loads the list, changes the copy by key and calls Store to put it
 * back.
 */
#include "online/GiftsSending.h"

#include "platform/StoredSettings.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <random>

GiftsSending GiftsSending::Load() {
    GiftsSending journal;
    const std::string text = platform::StoredSettings::instance().GetString(Key, "");
    if (text.empty()) return journal;
    if (const auto read = wire::FromJson(text, journal); !read) {
        engine::Log::Error("stored gifts being sent unreadable: " + read.error());
        return {};
    }
    return journal;
}

std::string GiftsSending::NewKey() {
    static constexpr char hex[] = "0123456789abcdef";
    std::random_device device;
    std::string key;
    for (int word = 0; word < 4; ++word) {
        auto bits = static_cast<std::uint32_t>(device());
        // The low four bits come first, so a word of 0x1F adds "f1" and then six zeros. Four words
        // of eight digits make a key of 32 characters.
        for (int digit = 0; digit < 8; ++digit, bits >>= 4) key += hex[bits & 15];
    }
    return key;
}

void GiftsSending::Store() const {
    platform::StoredSettings::instance().SetString(Key, gifts.empty() ? std::string() : wire::ToJson(*this));
}

bool GiftsSending::Contains(const std::string& key) const {
    return std::any_of(gifts.begin(), gifts.end(), [&key](const GiftSending& g) { return g.key == key; });
}

void GiftsSending::Add(GiftSending gift) {
    if (!Contains(gift.key)) gifts.push_back(std::move(gift));
}

bool GiftsSending::Remove(const std::string& key) {
    return std::erase_if(gifts, [&key](const GiftSending& g) { return g.key == key; }) > 0;
}
