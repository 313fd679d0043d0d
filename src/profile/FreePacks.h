#pragma once
// The store's packs where no payment is taken: each pack is free once a day. When each was last
// taken is kept in LocalPlayer::StorePackTimes as a JSON object of product id -> time stamp;
// a pack is back a day after it was taken.
#include "platform/LocalDateTime.h"

#include <map>
#include <string>
#include <string_view>

class FreePacks {
public:
    using TimePoint = platform::LocalDateTime::TimePoint;
    static constexpr double Hours = 24;

    // The stamps of a stored text; a text that does not read (or a stamp that does not) counts as
    // never taken for that pack, with a warning.
    static std::map<std::string, std::string> Read(std::string_view text);
    static std::string Write(const std::map<std::string, std::string>& taken);

    static bool IsFree(std::string_view productId, TimePoint now);      // from LocalPlayer::StorePackTimes
    static TimePoint BackAt(std::string_view productId);                 // a day after it was taken
    static void Take(const std::string& productId, TimePoint now);       // stamps it in LocalPlayer::StorePackTimes
};
