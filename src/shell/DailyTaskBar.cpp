#include "shell/DailyTaskBar.h"

#include "fx/GeneralFX.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "profile/DailyTask1.h"
#include "profile/DailyTaskRules.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "profile/StoredText.h"
#include "shell/HomeSceneDailyTask1.h"
#include "shell/HomeSceneUIHandler.h"

namespace {

void toast(const std::string& message) {
    if (GeneralFX::instance)
        GeneralFX::instance->ShowToast(message, 2, HomeSceneUIHandler::Instance ? HomeSceneUIHandler::Instance->ToastPanel : nullptr);
}

// The day's task this row was made for, as it is now.
DailyTaskInfo* liveTask(const std::string& name) {
    for (auto& [key, task] : DailyTask1::TodaysTasksDict)
        if (task.TaskName == name) return &task;
    return nullptr;
}

} // namespace

void DailyTaskBar::SetDailyTaskBar(const DailyTaskInfo& BarInfo) {
    TaskInfo = BarInfo;
    const std::size_t look = BarInfo.State == DailyTaskInfo::Collected ? 2 : BarInfo.State == DailyTaskInfo::Complete ? 1 : 0;
    if (ClaimBtn) ClaimBtn->sprite = ClaimBtnSprite[look];
    if (TaskBar) TaskBar->sprite = TaskBarSprite[look];
    if (CompleteBox) CompleteBox->SetActive(BarInfo.State == DailyTaskInfo::Collected);
    if (TaskText) TaskText->text = BarInfo.TaskName;
    if (RewardText) RewardText->text = BarInfo.State == DailyTaskInfo::Collected ? "Claimed" : std::to_string(BarInfo.RewadAmt);
    if (ProgressBar) ProgressBar->fillAmount = DailyTaskRules::Fill(BarInfo);
    if (PercentText) PercentText->text = DailyTaskRules::PercentText(BarInfo);
}

void DailyTaskBar::ClaimRewardBtn() {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
    // The day's task decides, not this row's copy: a row left over from before a claim must not pay again.
    DailyTaskInfo* task = liveTask(TaskInfo.TaskName);
    const auto state = task ? task->State : TaskInfo.State;
    if (state == DailyTaskInfo::Collected) {
        toast(AlreadyClaimed);
        return;
    }
    if (state != DailyTaskInfo::Complete || !task) {
        toast(NotYetComplete);
        return;
    }
    const std::int64_t amount = task->RewadAmt;
    LocalPlayer::balance = DailyTaskRules::SaturatingAdd(LocalPlayer::balance, amount);
    GameVar::taskcompleteNo = std::to_string(StoredText::ParseInt64(GameVar::taskcompleteNo).value_or(0) + 1);
    task->State = DailyTaskInfo::Collected;
    // Paid and claimed reach the store in one save, so a restart can neither repeat nor lose it.
    if (DailyTask1::instance) DailyTask1::instance->saveDailyTask();
    LocalPlayer::SaveLocalPlayer();
    toast("You have recieved $" + std::to_string(amount) + " chips");
    if (panel) panel->Display();
}
