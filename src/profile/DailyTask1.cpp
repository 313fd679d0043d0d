/*
 * Picks the tasks of the day, restores them later the same day and marks the finished ones.
 * CheckAndSetDailyTask decides between drawing a new set and loading the stored one. A task lives
 * in three places: TodaysTasksDict, a static slot and a JSON text in LocalPlayer; saving copies
 * from the dictionary to the other two, loading rebuilds slot and dictionary from the text.
 * checkDailyTask works on the dictionary alone, so its marks reach the texts with the next
 * saveDailyTask.
 */
#include "profile/DailyTask1.h"

#include "cards/Random.h"
#include "wire/JsonRecord.h"
#include "platform/LocalDateTime.h"
#include "platform/engine/Log.h"
#include "profile/DailyTaskRules.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "profile/PlayerTimeStamps.h"

#include <array>

namespace {

// Index i here and in slots() means the same task, so the order of both arrays has to match.
std::array<std::string*, 4> recordTexts() {
    return {&LocalPlayer::DailTask1, &LocalPlayer::DailTask2, &LocalPlayer::DailTask3, &LocalPlayer::DailTask4};
}

std::array<DailyTaskInfo*, 4> slots() {
    return {&DailyTask1::DailyTask1Data, &DailyTask1::DailyTask2Data, &DailyTask1::DailyTask3Data, &DailyTask1::DailyTask4Data};
}

} // namespace

bool DailyTask1::TaskList::contains(int key) const {
    for (const auto& entry : entries_)
        if (entry.first == key) return true;
    return false;
}

// The first task under a key wins; a later one with the same key is dropped without notice.
void DailyTask1::TaskList::add(int key, DailyTaskInfo task) {
    if (!contains(key)) entries_.emplace_back(key, std::move(task));
}

// Points at the stored task itself, so edits through it change the list; null when the key is
// absent. Don't keep it across a clear.
DailyTaskInfo* DailyTask1::TaskList::find(int key) {
    for (auto& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

void DailyTask1::Awake() {
    instance = this;
    for (int kind = DailyTaskRules::LoginTask; kind <= DailyTaskRules::TableTask; ++kind)
        DailyTasksDict[kind] = std::string(DailyTaskRules::Template(kind));
}

void DailyTask1::OnDestroy() {
    // A newer object may already have taken over instance in its Awake; only the current holder
    // resets it.
    if (instance == this) instance = nullptr;
}

void DailyTask1::CheckAndSetDailyTask() {
    // Read once, so the day check and the stored midnight come from the same moment.
    const auto now = PlayerTimeStamps::Now();
    if (DailyTaskRules::IsNewDay(LocalPlayer::DailyTasktime, now)) {
        // Has to come before SetTodaysTask: add skips keys already present, so old tasks would
        // otherwise survive.
        TodaysTasksDict.clear();
        SetTodaysTask();
        LocalPlayer::DailyTasktime = DailyTaskRules::Midnight(now);
        // The new day's stamp and its tasks reach the store together, so a save of the record
        // before the next task save cannot pair today's stamp with yesterday's tasks.
        DailyTask1::saveDailyTask();
        GameVar::LogString("daily task set at:" + platform::LocalDateTime::ToText(now));
    } else {
        loadDailyTask();
    }
}

void DailyTask1::SetTodaysTask() {
    const int draw = LocalPlayer::PlayerFBonServer ? 1 : Custom::Random::Range(0, DailyTaskRules::LoginDrawBound);
    const std::vector<int> kinds = DailyTaskRules::TodaysKinds(LocalPlayer::PlayerFBonServer, draw);
    GameVar::LogString("Todays Task Count" + std::to_string(kinds.size()));
    const DailyTaskRules::PlayerState player{LocalPlayer::level, LocalPlayer::balance};
    for (const int kind : kinds) {
        std::int64_t multiplier = 0;
        // Only a table task advances tablePoint, and it uses the value from before the step: at 2
        // it passes 2 and leaves 3.
        if (kind == DailyTaskRules::TableTask) multiplier = DailyTaskRules::TableMultiplier(tablePoint++);
        TodaysTasksDict.add(kind, DailyTaskRules::MakeTask(kind, player, multiplier));
    }
}

void DailyTask1::saveDailyTask() {
    GameVar::LogString("daily task save keys count :" + std::to_string(TodaysTasksDict.size()));
    const auto texts = recordTexts();
    const auto data = slots();
    std::size_t i = 0;
    for (const auto& [key, task] : TodaysTasksDict) {
        // There are four texts, so entries past the fourth stay in the dictionary only.
        if (i == texts.size()) break;
        GameVar::LogString("daily task save keys are:" + std::to_string(key));
        *data[i] = task;
        *texts[i] = wire::ToJson(task);
        GameVar::LogString("daily task saved data 1::" + *texts[i]);
        ++i;
    }
    for (; i < texts.size(); ++i) texts[i]->clear(); // a short set (restored from empty texts) leaves the rest empty
}

void DailyTask1::loadDailyTask() {
    TodaysTasksDict.clear();
    const auto texts = recordTexts();
    const auto data = slots();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        *data[i] = DailyTaskInfo{};
        if (!texts[i]->empty()) {
            // The slot was reset just before, so an empty text yields a default task. A failed
            // read is only logged, and whatever the slot then holds is still added.
            const wire::JsonReadResult read = wire::FromJsonOverwrite(*texts[i], *data[i]);
            if (!read) engine::Log::Warning("daily task " + std::to_string(i + 1) + " text not read: " + read.error());
        }
        // Empty texts all give the same default key, so several of them collapse into one entry
        // and the dictionary can end up shorter than four.
        TodaysTasksDict.add(data[i]->KEYNo, *data[i]);
        GameVar::LogString("daily task data load " + std::to_string(i + 1) + " ::" + *texts[i]);
    }
}

void DailyTask1::checkDailyTask() {
    for (auto& [key, task] : TodaysTasksDict) {
        GameVar::LogString("daily task " + std::to_string(key) + " " + task.TaskName);
        DailyTaskRules::MarkIfDone(task);
    }
}

