#include "profile/DailyTaskAchievement.h"

void DailyTaskAchievement::Awake() { instance = this; }

void DailyTaskAchievement::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Filled in with the task rules.
void DailyTaskAchievement::UpdateDailyTaskValues(int /*MysteryGift*/) {}

void DailyTaskAchievement::Reset() { instance = nullptr; }
