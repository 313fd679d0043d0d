/*
 * Checks which day a daily 19:10 reminder falls on, given the current time.
 */
#include "platform/LocalDateTime.h"
#include "shell/NotificationManagerAndroid.h"

#include <gtest/gtest.h>

namespace {

using platform::LocalDateTime;

TEST(NotificationManagerAndroidTime, TheReminderIsTodayUnlessItsTimeHasPassed) {
    // At exactly 19:10:00 it is still today; one minute later it is tomorrow. The last two cases
    // cross a year's end and reach 29 February.
    const struct { const char* now; const char* fire; } cases[] = {
        {"2030-05-02 19:09:00", "2030-05-02 19:10:00"},
        {"2030-05-02 19:10:00", "2030-05-02 19:10:00"},
        {"2030-05-02 19:11:00", "2030-05-03 19:10:00"},
        {"2030-05-02 00:00:00", "2030-05-02 19:10:00"},
        {"2030-12-31 23:59:59", "2031-01-01 19:10:00"},
        {"2032-02-28 20:00:00", "2032-02-29 19:10:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalDateTime::ToText(NotificationManagerAndroid::NextFireTime(*LocalDateTime::Parse(c.now), 19, 10)), c.fire) << c.now;
}

} // namespace
