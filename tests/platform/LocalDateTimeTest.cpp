// Local date-time text and ISO 8601 forms, in fixed time zones.
#include "platform/LocalDateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace platform {
namespace {
using namespace std::chrono;

// Runs the test in a named zone and puts the old one back afterwards.
class LocalDateTimeTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A TZ that was not set is removed, not set to empty, because the C library may read an
        // empty TZ as UTC instead of the system's zone.
        if (hadZone) setenv("TZ", previous.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        // tzset makes the C library take up the changed variable; without it, later conversions
        // could still use the previous zone.
        tzset();
    }
    // Builds an instant from UTC calendar fields by plain arithmetic, so expected values depend
    // neither on TZ nor on the code under test.
    static LocalDateTime::TimePoint utc(int y, unsigned m, unsigned d, int h, int min, int s) {
        return sys_days{year{y} / m / d} + hours{h} + minutes{min} + seconds{s};
    }

    // Both members are filled when the fixture is built, before a test can call useZone. The text
    // is copied because a later setenv may invalidate what getenv returned, and hadZone stands
    // first because previous is initialised from it.
    bool hadZone = std::getenv("TZ") != nullptr;
    std::string previous = hadZone ? std::getenv("TZ") : "";
};

TEST_F(LocalDateTimeTest, TextIsLocalTimeAndReadsBackToTheSameSecond) {
    // In a POSIX zone rule the sign is reversed: CET-1 is one hour ahead of UTC. Summer time runs
    // from the last Sunday of March to the last Sunday of October.
    useZone("CET-1CEST,M3.5.0,M10.5.0/3");
    // 23:30:05 UTC plus one hour is 00:30:05 on the 16th, so the date has to move on too.
    const auto winter = utc(2024, 1, 15, 23, 30, 5);
    EXPECT_EQ(LocalDateTime::ToText(winter), "2024-01-16 00:30:05");
    EXPECT_EQ(LocalDateTime::Parse("2024-01-16 00:30:05"), winter);
    const auto summer = utc(2024, 7, 1, 6, 0, 0);
    EXPECT_EQ(LocalDateTime::ToText(summer), "2024-07-01 08:00:00");
    EXPECT_EQ(LocalDateTime::Parse(LocalDateTime::ToText(summer)), summer);
    // The fraction is cut off, not rounded: 999 ms more still gives the same second.
    EXPECT_EQ(LocalDateTime::ToText(summer + milliseconds(999)), "2024-07-01 08:00:00");
}

TEST_F(LocalDateTimeTest, OnlyTheExactFormWithARealDateReads) {
    useZone("UTC0");
    // The first texts break the form by a missing part, a one-digit month, a T or a trailing
    // space. The next have the right form but a day, month, hour, minute or second out of range,
    // and the last has letters for digits.
    for (const char* text : {"", "2024-01-16", "2024-01-16 00:30", "2024-1-16 00:30:05", "2024-01-16T00:30:05", "2024-01-16 00:30:05 ",
                             "2024-02-30 10:00:00", "2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-01-16 24:00:00",
                             "2024-01-16 10:60:00", "2024-01-16 10:00:60", "abcd-ef-gh ij:kl:mn"})
        EXPECT_FALSE(LocalDateTime::Parse(text)) << text;
    EXPECT_TRUE(LocalDateTime::Parse("2024-02-29 23:59:59"));
}

TEST_F(LocalDateTimeTest, Iso8601CarriesTheLocalOffset) {
    useZone("IST-5:30");
    const auto t = utc(2024, 3, 9, 6, 5, 0);
    // 06:05 UTC plus 5:30 is 11:35; under EST5 below, the same instant is 06:05 minus 5 hours,
    // 01:05.
    EXPECT_EQ(LocalDateTime::ToIso8601(t), "2024-03-09T11:35:00+05:30");
    EXPECT_EQ(LocalDateTime::ToIso8601Utc(t), "2024-03-09T06:05:00Z");
    useZone("EST5");
    EXPECT_EQ(LocalDateTime::ToIso8601(t), "2024-03-09T01:05:00-05:00");
}

TEST_F(LocalDateTimeTest, Iso8601ReadsEveryOffsetFormToTheSameInstant) {
    useZone("EST5");
    const auto t = utc(2024, 3, 9, 6, 5, 0);
    // The last text has no offset and is read as local time: 01:05 in EST5 plus 5 hours is 06:05
    // UTC. Seconds may be left out, and a space may stand for the T.
    for (const char* text : {"2024-03-09T06:05:00Z", "2024-03-09T06:05:00z", "2024-03-09T07:05:00+01:00", "2024-03-09T07:05:00+0100",
                             "2024-03-09T07:05:00+01", "2024-03-09T01:05:00-05:00", "2024-03-09 06:05:00Z", "2024-03-09T06:05Z",
                             "2024-03-09T01:05:00"})
        EXPECT_EQ(LocalDateTime::ParseIso8601(text), t) << text;
    EXPECT_EQ(LocalDateTime::ParseIso8601("2024-03-09T06:05:00.250Z"), t + milliseconds(250));
    for (const char* text : {"", "2024-03-09", "2024-03-09T06:05:00+", "2024-03-09T06:05:00+1", "2024-03-09T06:05:00+25:00",
                             "2024-03-09T06:05:00Zjunk", "2024-03-09T06:05:00.Z", "2024-02-30T06:05:00Z",
                             "2999-01-01T00:00:00Z", "1600-01-01T00:00:00Z"}) // past what the clock holds
        EXPECT_FALSE(LocalDateTime::ParseIso8601(text)) << text;
    // A well-formed date beyond the clock's range has to be refused, not wrapped round to some
    // other instant.
    EXPECT_FALSE(LocalDateTime::Parse("9999-12-31 23:59:59"));
}

// Before standard time a zone's offset has seconds (Berlin's local mean time, +0:53:28): the
// time is written in UTC then, so it still reads back to the same instant.
TEST_F(LocalDateTimeTest, AnOffsetWithSecondsIsWrittenAsUtc) {
    // Local time here would be 12:53:28, and an offset of hours and minutes cannot carry the 28
    // seconds.
    useZone("Europe/Berlin");
    const auto t = utc(1850, 6, 1, 12, 0, 0);
    EXPECT_EQ(LocalDateTime::ToIso8601(t), "1850-06-01T12:00:00Z");
    EXPECT_EQ(LocalDateTime::ParseIso8601(LocalDateTime::ToIso8601(t)), t);
}

} // namespace
} // namespace platform
