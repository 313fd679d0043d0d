#pragma once
// The time stamps the player record keeps, as local date-time texts: "now" as the game sees it,
// the clock-dependent defaults of a fresh record, and the check that a stored text is a stamp.
#include "platform/LocalDateTime.h"
#include "state/ClassWide.h"

#include <functional>
#include <string>
#include <string_view>

class PlayerTimeStamps {
public:
    using TimePoint = platform::LocalDateTime::TimePoint;

    static TimePoint Now();                                // the game's "now" (the engine's clock once it runs)
    static void SetClock(std::function<TimePoint()> clock); // where "now" comes from; empty: the system clock

    static std::string HoursAgo(double hours);             // now minus `hours`, as a stamp
    static std::string StartOfYesterday();                 // today 00:00 minus one day, as a stamp
    static std::string DayAgo();                           // yesterday at the clock time of now, as a stamp
    static bool IsTimeStamp(std::string_view text);        // reads back as a local date and time

private:
    static inline state::ClassWide<std::function<TimePoint()>> clock_; // empty: the system clock
    static std::string yesterday(bool atMidnight);         // one calendar day before now, or before today 00:00
};
