// The day's four tasks as the player record holds them (one JSON text each, a line apiece here),
// read back and then moved by a round, shown and saved as the game does.
#include "fuzz/FuzzSupport.h"
#include "profile/DailyTask1.h"
#include "profile/DailyTaskRules.h"
#include "profile/LocalPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const auto parts = fuzz::Parts(fuzz::Text(data, size), 4);
    LocalPlayer::DailTask1 = parts[0];
    LocalPlayer::DailTask2 = parts[1];
    LocalPlayer::DailTask3 = parts[2];
    LocalPlayer::DailTask4 = parts[3];
    DailyTask1 tasks;
    tasks.loadDailyTask();
    FUZZ_CHECK(DailyTask1::TodaysTasksDict.size() <= 4);
    tasks.checkDailyTask();
    for (auto& [key, task] : DailyTask1::TodaysTasksDict) {
        const float fill = DailyTaskRules::Fill(task);
        FUZZ_CHECK(fill >= 0.0f && fill <= 1.0f);
        (void)DailyTaskRules::PercentText(task);
        (void)DailyTaskRules::ApplyRound(task, {.level = 7, .balance = 123456}, 1);
    }
    tasks.saveDailyTask();
    DailyTask1::Reset();
    return 0;
}
