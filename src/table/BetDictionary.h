#pragma once
// The table's bets by spot name ("AnteBox", "SuperBox", "QueensUp", "PlayBox"), kept in the
// order the spots were first staked, as the round walks them when it counts level progress.
// At most four entries, so a flat list beats a tree.
#include "cards/OfflinePokerBetStruct.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class BetDictionary {
public:
    using key_type = std::string;
    using mapped_type = Custom::OfflinePokerBetStruct;
    using value_type = std::pair<std::string, Custom::OfflinePokerBetStruct>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    iterator find(std::string_view key);
    const_iterator find(std::string_view key) const;
    bool ContainsKey(std::string_view key) const { return find(key) != end(); }
    mapped_type* get(std::string_view key);                 // nullptr when the spot holds no record
    const mapped_type* get(std::string_view key) const;
    std::int64_t betOf(std::string_view key) const;         // the spot's stake; 0 when it holds no record
    mapped_type& operator[](std::string_view key);          // the record, made empty at the end when missing

    iterator emplace_hint(const_iterator hint, std::string key, mapped_type value); // adds at the end; the hint is ignored
    void insert_or_assign(std::string key, mapped_type value);                       // replaces in place or adds at the end
    bool Remove(std::string_view key);
    void Clear() { entries_.clear(); }

private:
    std::vector<value_type> entries_;
};
