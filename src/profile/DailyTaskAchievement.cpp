/*
 * Passes the level and balance after a round to each unfinished task of the day, changing the
 * tasks in place in the list shared with DailyTask1.
 */
#include "profile/DailyTaskAchievement.h"

#include "profile/DailyTask1.h"
#include "profile/DailyTaskRules.h"
#include "profile/LocalPlayer.h"

void DailyTaskAchievement::Awake() { instance = this; }

void DailyTaskAchievement::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DailyTaskAchievement::UpdateDailyTaskValues(int MysteryGift) {
    const DailyTaskRules::PlayerState player{LocalPlayer::level, LocalPlayer::balance};
    for (auto& [key, task] : DailyTask1::TodaysTasksDict) {
        if (task.State != DailyTaskInfo::InComplete) continue;
        // Cleared only while the table task is unfinished, so afterwards the flag keeps its last
        // value.
        if (key == DailyTaskRules::TableTask) tableDisplay = false;
        if (DailyTaskRules::ApplyRound(task, player, MysteryGift)) tableDisplay = true;
    }
}

void DailyTaskAchievement::Reset() { instance = nullptr; }
