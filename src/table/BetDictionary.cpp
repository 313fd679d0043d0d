/*
 * Keeps name-and-record pairs in a vector and finds them by linear search. Adding looks for the
 * key first, so a spot gets one record. Adding or removing can move the entries, so pointers,
 * references and iterators from earlier calls must not be kept across such a call.
 */
#include "table/BetDictionary.h"

#include <algorithm>

BetDictionary::iterator BetDictionary::find(std::string_view key) {
    return std::find_if(entries_.begin(), entries_.end(), [key](const value_type& e) { return e.first == key; });
}

BetDictionary::const_iterator BetDictionary::find(std::string_view key) const {
    return std::find_if(entries_.begin(), entries_.end(), [key](const value_type& e) { return e.first == key; });
}

BetDictionary::mapped_type* BetDictionary::get(std::string_view key) {
    auto found = find(key);
    return found == end() ? nullptr : &found->second;
}

const BetDictionary::mapped_type* BetDictionary::get(std::string_view key) const {
    auto found = find(key);
    return found == end() ? nullptr : &found->second;
}

std::int64_t BetDictionary::betOf(std::string_view key) const {
    const mapped_type* record = get(key);
    return record ? record->betValue : 0;
}

BetDictionary::mapped_type& BetDictionary::operator[](std::string_view key) {
    if (mapped_type* record = get(key)) return *record;
    entries_.emplace_back(std::string(key), mapped_type{});
    return entries_.back().second;
}

// An existing record wins and the given value is dropped, unlike insert_or_assign, which
// overwrites it.
BetDictionary::iterator BetDictionary::emplace_hint(const_iterator, std::string key, mapped_type value) {
    if (auto found = find(key); found != end()) return found;
    entries_.emplace_back(std::move(key), std::move(value));
    return entries_.end() - 1;
}

void BetDictionary::insert_or_assign(std::string key, mapped_type value) {
    // Replacing in place keeps the spot's position in the order.
    if (mapped_type* record = get(key)) {
        *record = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

bool BetDictionary::Remove(std::string_view key) {
    auto found = find(key);
    if (found == end()) return false;
    // Later entries move up in order; a removed spot that is staked again goes to the end.
    entries_.erase(found);
    return true;
}
