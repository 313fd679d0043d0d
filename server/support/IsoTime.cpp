/*
 * Formats Unix seconds as UTC calendar text by splitting them into a day and the time within that
 * day.
 */
#include "server/support/IsoTime.h"

#include <chrono>
#include <cstdio>

namespace server {

std::string IsoTime::Utc(std::int64_t unixSeconds) {
    using namespace std::chrono;
    const sys_seconds time{seconds{unixSeconds}};
    // Rounds towards the past, so times before 1970 still get a clock of 0 or more: -1 gives
    // 1969-12-31 and 23:59:59.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    const int year = static_cast<int>(date.year());
    // The fixed template below has room for four year digits and no sign, so other years go
    // through snprintf.
    if (year < 0 || year > 9999) {
        char text[48];
        std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d+00:00", year, static_cast<unsigned>(date.month()),
                      static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                      static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
        return text;
    }
    // Written digit by digit: leaderboards write two per row.
    std::string text = "0000-00-00T00:00:00+00:00";
    // Fills from the last digit backwards and pads with zeros: put(5, 3, 2) writes '3' at 6, then
    // '0' at 5.
    auto put = [&text](std::size_t at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10) text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    };
    put(0, year, 4);
    put(5, static_cast<int>(static_cast<unsigned>(date.month())), 2);
    put(8, static_cast<int>(static_cast<unsigned>(date.day())), 2);
    put(11, static_cast<int>(clock.hours().count()), 2);
    put(14, static_cast<int>(clock.minutes().count()), 2);
    put(17, static_cast<int>(clock.seconds().count()), 2);
    return text;
}

} // namespace server
