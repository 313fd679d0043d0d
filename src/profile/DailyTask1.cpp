#include "profile/DailyTask1.h"

void DailyTask1::Awake() { instance = this; }

void DailyTask1::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The task rules arrive with the daily-task panel; until then the day has no tasks to set or save.
void DailyTask1::CheckAndSetDailyTask() {}
void DailyTask1::saveDailyTask() {}

void DailyTask1::Reset() { instance = nullptr; }
