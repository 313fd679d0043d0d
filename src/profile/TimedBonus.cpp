/*
 * Compares stored time stamps with a now supplied by the caller: the three named checks pass a
 * LocalPlayer stamp to IsDue, while Remaining works out the wait that CountdownText prints.
 */
#include "profile/TimedBonus.h"

#include "profile/LocalPlayer.h"

#include <fmt/format.h>

namespace {

std::chrono::system_clock::duration hoursOf(double hours) {
    // The fractional hours are scaled to clock ticks and cut, not rounded: 1.5 becomes 5400
    // seconds.
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double, std::ratio<3600>>(hours));
}

} // namespace

bool TimedBonus::IsDue(std::string_view stamp, double hours, TimePoint now) {
    const auto at = platform::LocalDateTime::Parse(stamp);
    return !at || *at + hoursOf(hours) < now;
}

std::chrono::seconds TimedBonus::Remaining(std::string_view stamp, double hours, TimePoint now) {
    const auto at = platform::LocalDateTime::Parse(stamp);
    if (!at || *at + hoursOf(hours) < now) return std::chrono::seconds{0};
    // Rounding up makes 0.2 s left count as 1; exactly at the deadline this gives 0 although IsDue
    // is still false.
    return std::chrono::ceil<std::chrono::seconds>(*at + hoursOf(hours) - now);
}

std::string TimedBonus::CountdownText(std::chrono::seconds remaining) {
    const long long total = remaining.count() < 0 ? 0 : remaining.count();
    // 7147 s gives 1, then 119 % 60 = 59, then 7. Hours do not wrap into days, so 100 hours print
    // as 100:00:00.
    return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

bool TimedBonus::IsSlotBonusReady(TimePoint now, double hours) { return IsDue(LocalPlayer::lastBounsTime, hours, now); }

bool TimedBonus::IsSpinWheelDue(TimePoint now) { return IsDue(LocalPlayer::SpinWheelTime, SpinWheelHours, now); }

bool TimedBonus::IsMysteryGiftDue(TimePoint now, float hours) { return IsDue(LocalPlayer::MystryTime, hours, now); }

float TimedBonus::DrawMysteryHours(Custom::RandomSource& random) { return random.Range(MysteryMinHours, MysteryMaxHours); }
