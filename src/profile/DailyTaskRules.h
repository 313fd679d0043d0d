#pragma once
// The daily-task rules as plain functions: which kinds a day offers, how each task is made, how
// a scored round moves it, when it is done and how its row shows it.
#include "profile/DailyTaskInfo.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DailyTaskRules {
public:
    static constexpr int LoginTask = 0, MysteryTask = 1, LevelTask = 2, BalanceTask = 3, TableTask = 4;
    static constexpr int LoginDrawBound = 46647; // the login task replaces the mystery task on even draws in [0, bound)
    static constexpr std::array<std::int64_t, 6> TableUnlocked{1, 2, 3, 4, 5, 6};

    // The name template of a task kind, blanks kept; "" for other keys.
    static std::string_view Template(int kind);
    // The day's kinds in order: 1, 2, 3, 4, or 2, 3, 4, 0 for a player not linked to the social
    // network whose draw is even.
    static std::vector<int> TodaysKinds(bool linkedToSocial, int draw);

    // What the game knows when a task is made or moved.
    struct PlayerState {
        std::int64_t level = 1;
        std::int64_t balance = 0;
    };
    // A new task of `kind`; `tableMultiplier` is the table task's entry of TableUnlocked.
    static DailyTaskInfo MakeTask(int kind, PlayerState player, std::int64_t tableMultiplier);
    // The table task's entry for the n-th table task of a run (the last entry once they run out).
    static std::int64_t TableMultiplier(std::int64_t tablePoint);

    // Moves one InComplete task after a scored round; answers whether the table task's balance
    // condition held (false for every other task and state). The login task is left as the login
    // set it; the table task is done once the balance reaches the amount in its name.
    static bool ApplyRound(DailyTaskInfo& task, PlayerState player, int mysteryGift);
    // The amount a table task names ("... Amount 100000  $"); 100000 when the name holds none.
    static std::int64_t TableAmount(const DailyTaskInfo& task);
    // InComplete with progress at its target: becomes Complete. Answers whether it changed.
    static bool MarkIfDone(DailyTaskInfo& task);

    static float Fill(const DailyTaskInfo& task);             // progress bar 0..1; full once Complete
    static std::string PercentText(const DailyTaskInfo& task); // "0%" .. "100%"

    // True when the stored day stamp is a day or more behind `now` (or unreadable).
    static bool IsNewDay(std::string_view dayStamp, std::chrono::system_clock::time_point now);
    static std::string Midnight(std::chrono::system_clock::time_point now); // today 00:00 as a stamp

    // A double in its shortest general text form ("15000", "3703.5", "1.5E+15").
    static std::string GeneralNumberText(double value);
    static std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
};
