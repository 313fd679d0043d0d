/*
 * Turns instants into text and back, in local time or in ISO 8601. The parsers step through the
 * text with digits and literal, which share one position, and gather Fields; valid checks these,
 * fromLocal or fromUtc makes the instant, and ifInRange has the last word. Writing runs the other
 * way, from the instant through a std::tm to format, and drops fractions of a second. Local
 * results depend on the time zone of the process.
 */
#include "platform/LocalDateTime.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace platform {
namespace chr = std::chrono;

namespace {

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    chr::nanoseconds fraction{0};
};

// Reads exactly `count` digits at `pos`.
bool digits(std::string_view text, std::size_t& pos, int count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Position and result are written only once all digits are read, so a failed call leaves both
    // as they were.
    pos += count;
    out = value;
    return true;
}

// Moves on only when the character matches, so it also serves to test for an optional one.
bool literal(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// The instants a text may name: within what the clock's nanoseconds reach (1678 to 2262), with
// room for any offset. The fields are checked a year wider, so a time written in any zone
// reads back.
constexpr int FirstYear = 1700, LastYear = 2200;

bool inRange(LocalDateTime::TimePoint t) {
    // The upper bound is exclusive: the last instants accepted lie just before 2201-01-01 00:00
    // UTC.
    return t >= chr::sys_days{chr::year{FirstYear} / 1 / 1} && t < chr::sys_days{chr::year{LastYear + 1} / 1 / 1};
}

std::optional<LocalDateTime::TimePoint> ifInRange(std::optional<LocalDateTime::TimePoint> t) {
    return t && inRange(*t) ? t : std::nullopt;
}

bool valid(const Fields& f) {
    if (f.year < FirstYear - 1 || f.year > LastYear + 1) return false;
    const chr::year_month_day date{chr::year{f.year}, chr::month{static_cast<unsigned>(f.month)}, chr::day{static_cast<unsigned>(f.day)}};
    // date.ok() turns down days such as 30 February as well as month 0 or 13. Hour 24 and second
    // 60 are refused, so leap seconds cannot be read.
    return date.ok() && f.hour >= 0 && f.hour < 24 && f.minute >= 0 && f.minute < 60 && f.second >= 0 && f.second < 60;
}

// Expects fields that passed valid. std::tm counts years from 1900 and months from 0, so March
// 2024 becomes 124 and 2.
std::optional<LocalDateTime::TimePoint> fromLocal(const Fields& f) {
    std::tm tm{};
    tm.tm_year = f.year - 1900;
    tm.tm_mon = f.month - 1;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.minute;
    tm.tm_sec = f.second;
    tm.tm_isdst = -1; // let the zone rules decide summer time
    // Cleared so that an error left by an earlier call is not taken for a failure of mktime.
    errno = 0;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1) && errno != 0) return std::nullopt; // -1 is also one second before 1970 UTC
    return chr::time_point_cast<LocalDateTime::TimePoint::duration>(chr::system_clock::from_time_t(t) + f.fraction);
}

LocalDateTime::TimePoint fromUtc(const Fields& f, chr::minutes offset) {
    const chr::sys_days date = chr::year_month_day{chr::year{f.year}, chr::month{static_cast<unsigned>(f.month)}, chr::day{static_cast<unsigned>(f.day)}};
    // The offset is how far local time runs ahead of UTC, so it is subtracted: 12:00 at +02:00 is
    // 10:00 UTC.
    const auto time = date + chr::hours{f.hour} + chr::minutes{f.minute} + chr::seconds{f.second} + f.fraction - offset;
    return chr::time_point_cast<LocalDateTime::TimePoint::duration>(time);
}

std::tm localFields(LocalDateTime::TimePoint time) {
    // Floored explicitly so that instants before 1970 also go to the second they lie in: -0.5 s
    // becomes -1, not 0.
    const std::time_t t = chr::system_clock::to_time_t(chr::floor<chr::seconds>(time));
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::string format(const std::tm& tm, char separator) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d%c%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  separator, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buffer;
}

} // namespace

std::string LocalDateTime::ToText(TimePoint time) { return format(localFields(time), ' '); }

std::optional<LocalDateTime::TimePoint> LocalDateTime::Parse(std::string_view text) {
    Fields f;
    std::size_t pos = 0;
    // The layout is strict, as in "2024-03-09 07:05:00": leading zeros are required and nothing
    // may follow. The && chain stops at the first mismatch, so each piece is read only where the
    // one before it ended.
    const bool read = digits(text, pos, 4, f.year) && literal(text, pos, '-') && digits(text, pos, 2, f.month) &&
                      literal(text, pos, '-') && digits(text, pos, 2, f.day) && literal(text, pos, ' ') &&
                      digits(text, pos, 2, f.hour) && literal(text, pos, ':') && digits(text, pos, 2, f.minute) &&
                      literal(text, pos, ':') && digits(text, pos, 2, f.second) && pos == text.size();
    if (!read || !valid(f)) return std::nullopt;
    return ifInRange(fromLocal(f));
}

std::string LocalDateTime::ToIso8601(TimePoint time) {
    const std::tm tm = localFields(time);
    // An offset of whole minutes only: a zone's old local mean time (Berlin's +0:53:28) is
    // written as UTC, the same instant.
    if (tm.tm_gmtoff % 60 != 0) return ToIso8601Utc(time);
    const long offset = tm.tm_gmtoff / 60;
    // The sign is split off because division would leave a minus on both parts. An offset of
    // -12600 s is -210 minutes, magnitude 210, written as "-03:30".
    const long magnitude = offset < 0 ? -offset : offset;
    char zone[40];
    std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return format(tm, 'T') + zone;
}

std::string LocalDateTime::ToIso8601Utc(TimePoint time) {
    const std::time_t t = chr::system_clock::to_time_t(chr::floor<chr::seconds>(time));
    std::tm tm{};
    gmtime_r(&t, &tm);
    return format(tm, 'T') + "Z";
}

// Seconds, their fraction and the zone may be left out. A text without a zone is taken as local
// time, one with 'Z' or an offset as that exact instant.
std::optional<LocalDateTime::TimePoint> LocalDateTime::ParseIso8601(std::string_view text) {
    Fields f;
    std::size_t pos = 0;
    if (!(digits(text, pos, 4, f.year) && literal(text, pos, '-') && digits(text, pos, 2, f.month) && literal(text, pos, '-') &&
          digits(text, pos, 2, f.day)))
        return std::nullopt;
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ')) return std::nullopt;
    ++pos;
    if (!(digits(text, pos, 2, f.hour) && literal(text, pos, ':') && digits(text, pos, 2, f.minute))) return std::nullopt;
    if (literal(text, pos, ':')) {
        if (!digits(text, pos, 2, f.second)) return std::nullopt;
        if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
            ++pos;
            const std::size_t start = pos;
            long long nanos = 0;
            int scale = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                // Nine digits make up the nanoseconds; further ones are skipped, which cuts the
                // value off instead of rounding it and keeps nanos from overflowing.
                if (scale < 9) {
                    nanos = nanos * 10 + (text[pos] - '0');
                    ++scale;
                }
                ++pos;
            }
            // A point or comma must have at least one digit after it.
            if (pos == start) return std::nullopt;
            // Fills up to nine places: ".25" is read as 25 with scale 2, and seven more steps make
            // it 250000000 ns.
            for (; scale < 9; ++scale) nanos *= 10;
            f.fraction = chr::nanoseconds{nanos};
        }
    }
    // Must come before either conversion, as both take the fields without checking them.
    if (!valid(f)) return std::nullopt;
    if (pos == text.size()) return ifInRange(fromLocal(f));
    if (text[pos] == 'Z' || text[pos] == 'z') {
        return pos + 1 == text.size() ? ifInRange(fromUtc(f, chr::minutes{0})) : std::nullopt;
    }
    if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
    const int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int hours = 0, minutes = 0;
    if (!digits(text, pos, 2, hours)) return std::nullopt;
    if (pos < text.size()) {
        // The result is ignored on purpose, as the colon is optional: "+05:30", "+0530" and "+05"
        // are all read.
        literal(text, pos, ':');
        if (!digits(text, pos, 2, minutes)) return std::nullopt;
    }
    if (pos != text.size() || hours > 23 || minutes > 59) return std::nullopt;
    // The sign covers hours and minutes together: "-03:30" gives -210, which puts the UTC time
    // three and a half hours later than the written one.
    return ifInRange(fromUtc(f, chr::minutes{sign * (hours * 60 + minutes)}));
}

} // namespace platform
