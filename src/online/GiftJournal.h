#pragma once
// Gifts on their way to or from the service, kept as one record under a stored-settings key from
// before the service is asked until its answer is applied. The record is read whole, changed and
// written back unsaved, so the caller's own save writes it together with the balance it goes with:
// a crash between the answer and that save leaves the gift here, to be settled on the next try.
// An entry names its key (`StoredKey`) and its identity (`id()`).
#include "wire/JsonRecord.h"
#include "platform/StoredSettings.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <string>
#include <vector>

template <class Entry>
class GiftJournal {
public:
    std::vector<Entry> gifts;

    BRINDLE_JSON_FIELDS(gifts)

    // What the store holds; empty when nothing (or nothing readable).
    static GiftJournal Load() {
        GiftJournal journal;
        const std::string text = platform::StoredSettings::instance().GetString(Entry::StoredKey, "");
        if (text.empty()) return journal;
        if (const auto read = wire::FromJson(text, journal); !read) {
            engine::Log::Error(std::string("stored ") + Entry::StoredKey + " unreadable: " + read.error());
            return {};
        }
        return journal;
    }
    // Into the stored settings, unsaved: the caller's save writes it.
    void Store() const {
        platform::StoredSettings::instance().SetString(Entry::StoredKey, gifts.empty() ? std::string() : wire::ToJson(*this));
    }
    const Entry* Find(const auto& id) const { // null when not there
        const auto at = std::find_if(gifts.begin(), gifts.end(), [&id](const Entry& g) { return g.id() == id; });
        return at == gifts.end() ? nullptr : &*at;
    }
    bool Contains(const auto& id) const { return Find(id) != nullptr; }
    void Add(Entry gift) { // once per id
        if (!Contains(gift.id())) gifts.push_back(std::move(gift));
    }
    bool Remove(const auto& id) { // whether it was there
        return std::erase_if(gifts, [&id](const Entry& g) { return g.id() == id; }) > 0;
    }
};
