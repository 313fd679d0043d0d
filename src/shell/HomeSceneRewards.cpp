/*
 * Lists the reward milestones as rows and pays one out when its claim is pressed. The states
 * belong to GameRewards; the panel works on its own copy, AllrewardStatus, matched to them by
 * index. InitilizerewardData has to run before showReward, because it loads the names and gives
 * the copy its size; until then no rows appear. A claim reads the states again, pays, saves, then
 * sets new goals and rebuilds the rows.
 */
#include "shell/HomeSceneRewards.h"

#include "cards/CSharpExtensions.h"
#include "fx/GeneralFX.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Text.h"
#include "profile/DailyTaskRules.h"
#include "profile/GameRewards.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "profile/RewardRules.h"
#include "profile/StoredText.h"
#include "shell/HomeSceneUIHandler.h"
#include "shell/RewardBar.h"

namespace {

// Without GeneralFX the message is dropped; without the home screen it is still shown, with a null
// parent.
void toast(const std::string& message) {
    if (GeneralFX::instance)
        GeneralFX::instance->ShowToast(message, 2, HomeSceneUIHandler::Instance ? HomeSceneUIHandler::Instance->ToastPanel : nullptr);
}

// Used for the log line only; a value outside the two named cases reads as NotComplete.
const char* stateName(RewardStatus::Status state) {
    switch (state) {
    case RewardStatus::Complete: return "Complete";
    case RewardStatus::Collected: return "Collected";
    default: return "NotComplete";
    }
}

} // namespace

void HomeSceneRewards::Display() {
    HomeScenePanel::Display();
    showReward();
    if (BalanceText) BalanceText->text = "$" + Custom::CSharpExtensions::ToMBT(LocalPlayer::balance);
    if (HomeSceneUIHandler::Instance) HomeSceneUIHandler::Instance->updateUI();
}

void HomeSceneRewards::Hide() {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
    HomeScenePanel::Hide();
}

void HomeSceneRewards::InitilizerewardData() {
    // With no GameRewards the map is empty, so the copy gets size zero and no claim index passes
    // the range check.
    TaskToset = GameRewards::instance ? GameRewards::instance->SetRewards() : std::map<int, std::string>{};
    AllrewardStatus.assign(TaskToset.size(), RewardStatus::NotComplete);
    GameVar::LogString("reward task count" + std::to_string(TaskToset.size()));
    GetallRewardStatus();
}

void HomeSceneRewards::showReward() {
    // The check comes before the copy, otherwise the rows would be drawn from the states as they
    // stood before it.
    if (GameRewards::instance) GameRewards::instance->CheckforRewardStatus();
    GetallRewardStatus();
    GenerateRewardBar();
}

void HomeSceneRewards::GetallRewardStatus() {
    const auto states = GameRewards::RewardStatusEnum.all();
    // Stops at the shorter of the two lists and never resizes the copy, so an empty copy stays
    // empty.
    for (std::size_t i = 0; i < AllrewardStatus.size() && i < states.size(); ++i) AllrewardStatus[i] = *states[i];
}

void HomeSceneRewards::SetAllrewardStatus() {
    const auto states = GameRewards::RewardStatusEnum.all();
    for (std::size_t i = 0; i < AllrewardStatus.size() && i < states.size(); ++i) *states[i] = AllrewardStatus[i];
}

void HomeSceneRewards::GenerateRewardBar() {
    if (!rewardContainer || !RewardBarTemplate) return;
    GameVar::LogString("TaskCount" + std::to_string(rewardContainer->childCount()));
    // Old rows leave at once (inactive, so no press reaches them) and are removed at frame end.
    while (rewardContainer->childCount() > 0) {
        // Detaching the row is what lowers childCount and ends the loop; Destroy alone would leave
        // it counted until the frame ends.
        auto row = rewardContainer->childPtr(0);
        row->SetActive(false);
        row->SetParent(nullptr);
        engine().Destroy(row);
    }
    const auto* rewards = GameRewards::instance;
    for (const auto& [index, name] : TaskToset) {
        auto row = engine().Instantiate(RewardBarTemplate, rewardContainer);
        row->name = "RewardBar" + std::to_string(index);
        // The offset follows the milestone index, not the order of creation: with a spacing of 70,
        // index 0 sits at 0 and index 3 at -210.
        row->localPosition = {0, -RowSpacing * static_cast<float>(index), 0};
        auto* bar = row->GetComponent<RewardBar>();
        if (!bar) continue;
        // The number makes each row's control name unique, so row 3 answers to claimreward3.
        if (auto* claim = row->FindDeep("claim")) claim->name = ClaimControlPrefix + std::to_string(index);
        bar->panel = this;
        const auto [progress, fill] = GetProgressText(index);
        std::int64_t reward = 0;
        if (rewards)
            if (const auto found = rewards->RewardValues.find(index); found != rewards->RewardValues.end()) reward = found->second;
        // A milestone index beyond the copy is drawn as NotComplete instead of reading past the
        // vector.
        const auto state = static_cast<std::size_t>(index) < AllrewardStatus.size() ? AllrewardStatus[static_cast<std::size_t>(index)]
                                                                                     : RewardStatus::NotComplete;
        const int barStatus = state == RewardStatus::Complete ? 1 : state == RewardStatus::Collected ? 2 : 0;
        // The fill arrives as text and is parsed back to a float; text that cannot be parsed gives
        // an empty bar.
        bar->SetRewardTask(name, std::to_string(reward), progress, StoredText::ParseFloat(fill).value_or(0), barStatus, index);
    }
}

std::pair<std::string, std::string> HomeSceneRewards::GetProgressText(int index) {
    const RewardRules::Progress progress = RewardRules::GetProgressText(index, GameRewards::RewardsTaskVariable,
                                                                        GameRewards::Rewardprevious, GameRewards::CurrentFacts());
    return {progress.text, StoredText::FormatFloat(progress.fill)};
}

void HomeSceneRewards::onRewardsCollectClick(int rewardsIndex, std::int64_t rewardamount) {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
    GetallRewardStatus(); // the states as they are now, not as the rows were drawn
    if (rewardsIndex < 0 || static_cast<std::size_t>(rewardsIndex) >= AllrewardStatus.size()) return;
    // A reference into AllrewardStatus, so changing it changes the copy. InitilizerewardData
    // refills the vector further down, and the reference must not be used after that call.
    auto& state = AllrewardStatus[static_cast<std::size_t>(rewardsIndex)];
    GameVar::LogString("RewardIndex= " + std::to_string(rewardsIndex) + " RewardStatus= " + stateName(state));
    if (state == RewardStatus::Collected) {
        toast(AlreadyClaimed);
        return;
    }
    // The goal must still hold: a row drawn Complete may have gone stale since (a rank lost).
    if (state == RewardStatus::Complete && !GameRewards::StillMet(rewardsIndex)) {
        // The downgrade is written to the shared states and redrawn, then falls through to the
        // "not yet complete" toast, so nothing is paid.
        state = RewardStatus::NotComplete;
        SetAllrewardStatus();
        GenerateRewardBar();
    }
    if (state != RewardStatus::Complete) {
        toast(NotYetComplete);
        return;
    }
    // The claim is marked in the shared states before the balance grows, so the save that follows
    // holds both changes.
    state = RewardStatus::Collected;
    SetAllrewardStatus();
    LocalPlayer::balance = DailyTaskRules::SaturatingAdd(LocalPlayer::balance, rewardamount);
    GameRewards::playerStats.RewardNo += 1;
    // Paid and claimed reach the store in one save, so a restart can neither repeat nor lose it.
    if (GameRewards::instance) GameRewards::instance->SaveRewardData();
    else LocalPlayer::SaveLocalPlayer();
    toast("You have recieved $" + std::to_string(rewardamount) + " chips");
    if (BalanceText) BalanceText->text = "$" + Custom::CSharpExtensions::ToMBT(LocalPlayer::balance);
    // New goals come first: showReward builds its rows from the names and the copy that this call
    // refills.
    InitilizerewardData();
    showReward();
    if (HomeSceneUIHandler::Instance) HomeSceneUIHandler::Instance->updateUI(); // the top bar shows the chips at once
}
