#include "profile/GameRewards.h"

#include "online/wire/JsonRecord.h"
#include "platform/engine/Log.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"

namespace {

template <class Record>
void overwriteFrom(const std::string& text, Record& record, std::string_view what) {
    if (text.empty()) return;
    const wire::JsonReadResult result = wire::FromJsonOverwrite(text, record);
    if (!result) engine::Log::Warning(std::string(what) + " text not read: " + result.error());
}

} // namespace

void GameRewards::Awake() { instance = this; }

void GameRewards::OnApplicationQuit() { SaveRewardData(); }

void GameRewards::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameRewards::GetRewardData() {
    RewardsTaskVariable = {};
    RewardStatusEnum = {};
    Rewardprevious = {};
    playerStats = {};
    RewardsTask.clear();
    overwriteFrom(LocalPlayer::RewardData, RewardsTaskVariable, "reward data");
    overwriteFrom(LocalPlayer::RewardDataPevious, Rewardprevious, "reward goals");
    overwriteFrom(LocalPlayer::RewardDataStatus, RewardStatusEnum, "reward states");
    playerStats.FromJsonOverwrite(LocalPlayer::PlayerStats.empty() ? "{}" : LocalPlayer::PlayerStats);
    GameVar::LogString("reward string 0" + LocalPlayer::RewardData);
    GameVar::LogString("reward string previous" + LocalPlayer::RewardDataPevious);
    GameVar::LogString("reward string status:" + LocalPlayer::RewardDataStatus);
    GameVar::LogString("player string stats:" + LocalPlayer::PlayerStats);
}

void GameRewards::SaveRewardData() {
    LocalPlayer::RewardData = wire::ToJson(RewardsTaskVariable);
    LocalPlayer::RewardDataPevious = wire::ToJson(Rewardprevious);
    LocalPlayer::RewardDataStatus = wire::ToJson(RewardStatusEnum);
    LocalPlayer::PlayerStats = playerStats.ToJson();
    GameVar::LogString("reward string 1:" + LocalPlayer::RewardData);
    GameVar::LogString("reward string status 1" + LocalPlayer::RewardDataStatus);
    LocalPlayer::SaveLocalPlayer();
}

std::vector<int> GameRewards::CheckforRewardStatus() {
    // The milestone rules come with the rewards panel; until SetRewards has named them there is
    // nothing to test.
    CompletedRewads.clear();
    return CompletedRewads;
}

void GameRewards::Reset() {
    RewardsTaskVariable = {};
    RewardStatusEnum = {};
    Rewardprevious = {};
    playerStats = {};
    instance = nullptr;
}
