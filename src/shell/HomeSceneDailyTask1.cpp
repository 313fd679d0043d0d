/*
 * Shows the day's tasks as rows built afresh from DailyTask1::TodaysTasksDict. Display brings the
 * task states up to date and then draws them; a row's claim calls Display again through its panel
 * pointer, so the claimed look comes from the same path.
 */
#include "shell/HomeSceneDailyTask1.h"

#include "fx/GeneralFX.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "profile/DailyTask1.h"
#include "profile/GameVar.h"
#include "shell/DailyTaskBar.h"
#include "shell/HomeSceneUIHandler.h"

void HomeSceneDailyTask1::Display() {
    GameVar::LogString("Display");
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("1. Button Click");
    HomeScenePanel::Display();
    // Must run before the rows are built, since each row copies its task's state.
    if (DailyTask1::instance) DailyTask1::instance->checkDailyTask();
    ShowDailyTask();
}

void HomeSceneDailyTask1::Hide() {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("1. Button Click");
    if (HomeSceneUIHandler::Instance) HomeSceneUIHandler::Instance->updateUI();
    HomeScenePanel::Hide();
}

void HomeSceneDailyTask1::ShowDailyTask() {
    if (!DailytaskBarContainer || !DailyTaskBar) return;
    // Old rows leave at once (inactive, so no press reaches them) and are removed at frame end.
    while (DailytaskBarContainer->childCount() > 0) {
        auto row = DailytaskBarContainer->childPtr(0);
        row->SetActive(false);
        row->SetParent(nullptr);
        engine().Destroy(row);
    }
    int position = 0;
    for (const auto& [key, task] : DailyTask1::TodaysTasksDict) {
        auto row = engine().Instantiate(DailyTaskBar, DailytaskBarContainer);
        row->localScale = engine::Vec3::one();
        // With a spacing of 150, the third row sits at -300.
        row->localPosition = {0, -RowSpacing * static_cast<float>(position), 0};
        // The leading :: is needed because the prefab member of the same name hides the class.
        auto* bar = row->GetComponent<::DailyTaskBar>();
        if (!bar) continue;
        ++position;
        row->name = "DailyTaskBar" + std::to_string(position);
        // Numbering from 1 gives each claim control its own name, such as claimtask1.
        if (auto* claim = row->FindDeep("claim")) claim->name = ClaimControlPrefix + std::to_string(position);
        bar->panel = this;
        bar->SetDailyTaskBar(task);
    }
}
