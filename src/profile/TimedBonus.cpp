/*
 * Works out from text time stamps whether a wait is over, how long is left and how to word it. The
 * bonus questions take their stamp from LocalPlayer and hand it to one shared test, with the
 * current time given by the caller. An unreadable stamp makes a bonus due at once.
 */
#include "profile/TimedBonus.h"

#include "profile/LocalPlayer.h"

#include <fmt/format.h>

#include <ctime>

namespace {

std::chrono::system_clock::duration hoursOf(double hours) {
    // Goes through floating-point hours, so a fractional wait such as 4.5 hours keeps its minutes.
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double, std::ratio<3600>>(hours));
}

} // namespace

bool TimedBonus::IsDue(std::string_view stamp, double hours, TimePoint now) {
    const auto at = platform::LocalDateTime::Parse(stamp);
    // Strictly earlier: a 10:00 stamp with 2 hours is not due at 12:00 sharp, though Remaining
    // already gives 0 then.
    return !at || *at + hoursOf(hours) < now;
}

std::chrono::seconds TimedBonus::Remaining(std::string_view stamp, double hours, TimePoint now) {
    const auto at = platform::LocalDateTime::Parse(stamp);
    if (!at || *at + hoursOf(hours) < now) return std::chrono::seconds{0};
    // Rounded up, so a last half second still shows as 1.
    return std::chrono::ceil<std::chrono::seconds>(*at + hoursOf(hours) - now);
}

std::string TimedBonus::CountdownText(std::chrono::seconds remaining) {
    const long long total = remaining.count() < 0 ? 0 : remaining.count();
    // Hours do not wrap at a day: 100000 seconds read 27:46:40.
    return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

std::string TimedBonus::WhenBackText(TimePoint due, TimePoint now) {
    if (due <= now) return "NOW";
    // Minutes rounded up, so "AT 10:00" is never shown before 10:00 has come.
    const std::string stamp = platform::LocalDateTime::ToText(std::chrono::ceil<std::chrono::minutes>(due));
    // The day comes from the rounded time, so 23:59:30 tonight reads "TOMORROW 00:00".
    const std::string day = stamp.substr(0, 10), clock = stamp.substr(11, 5);
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_mday += 1; // the next calendar day, whatever the length of today
    // Noon keeps clear of clock changes near midnight; mktime carries a day 32 into the next
    // month.
    local.tm_hour = 12;
    local.tm_isdst = -1;
    const std::string tomorrow = platform::LocalDateTime::ToText(std::chrono::system_clock::from_time_t(std::mktime(&local))).substr(0, 10);
    if (day == platform::LocalDateTime::ToText(now).substr(0, 10)) return "AT " + clock;
    if (day == tomorrow) return "TOMORROW " + clock;
    return "ON " + day + " " + clock;
}

TimedBonus::TimePoint TimedBonus::SpinWheelBackAt() {
    const auto at = platform::LocalDateTime::Parse(LocalPlayer::SpinWheelTime);
    // The epoch lies in the past, so WhenBackText answers "NOW" for it.
    return at ? *at + hoursOf(SpinWheelHours) : TimePoint{};
}

bool TimedBonus::IsSlotBonusReady(TimePoint now, double hours) { return IsDue(LocalPlayer::lastBounsTime, hours, now); }

bool TimedBonus::IsSpinWheelDue(TimePoint now) { return IsDue(LocalPlayer::SpinWheelTime, SpinWheelHours, now); }

bool TimedBonus::IsMysteryGiftDue(TimePoint now, float hours) { return IsDue(LocalPlayer::MystryTime, hours, now); }

float TimedBonus::DrawMysteryHours(Custom::RandomSource& random) { return random.Range(MysteryMinHours, MysteryMaxHours); }

float TimedBonus::MysteryWaitHours() {
    const float hours = LocalPlayer::MystryWaitHours;
    if (!(hours >= 0)) return 0; // NaN too
    return hours > MysteryMaxHours ? MysteryMaxHours : hours;
}
