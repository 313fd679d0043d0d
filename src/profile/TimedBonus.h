#pragma once
// When the timed bonuses may be collected, from the time stamps in the player record: the slot
// bonus every `bounsHoursOffset` hours, the spin wheel a day after the last spin, the mystery gift
// a drawn 4 to 13 hours after the last chest. "Due" means the stamp plus the wait is earlier than now.
#include "cards/RandomSource.h"
#include "platform/LocalDateTime.h"

#include <chrono>
#include <string>
#include <string_view>

class TimedBonus {
public:
    using TimePoint = platform::LocalDateTime::TimePoint;

    static constexpr double SlotBonusHours = 2;       // the home screen's built-in bonus interval
    static constexpr double SpinWheelHours = 24;
    static constexpr float MysteryMinHours = 4, MysteryMaxHours = 13;

    // A stamp that does not read counts as long ago, as a fresh record's defaults do.
    static bool IsDue(std::string_view stamp, double hours, TimePoint now);
    static std::chrono::seconds Remaining(std::string_view stamp, double hours, TimePoint now); // whole seconds; 0 once due
    static std::string CountdownText(std::chrono::seconds remaining);                          // "01:59:07"
    // When something due at `due` comes back, in local time: "AT 10:00" later today,
    // "TOMORROW 10:00" tomorrow, "ON 2024-03-11 10:00" beyond; "NOW" once due.
    static std::string WhenBackText(TimePoint due, TimePoint now);
    static TimePoint SpinWheelBackAt(); // a day after LocalPlayer::SpinWheelTime (long ago when it does not read)

    static bool IsSlotBonusReady(TimePoint now, double hours = SlotBonusHours); // from LocalPlayer::lastBounsTime
    static bool IsSpinWheelDue(TimePoint now);                                  // from LocalPlayer::SpinWheelTime
    static bool IsMysteryGiftDue(TimePoint now, float hours);                   // from LocalPlayer::MystryTime
    static float DrawMysteryHours(Custom::RandomSource& random);                // a float in [4, 13]
    // The wait of the current cycle: LocalPlayer::MystryWaitHours, drawn when the last chest paid
    // and stored with it (0, so due at once, before the first); a damaged value is kept in range.
    static float MysteryWaitHours();
    static bool IsMysteryGiftDue(TimePoint now) { return IsMysteryGiftDue(now, MysteryWaitHours()); }
};
