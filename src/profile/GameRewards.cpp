/*
 * Moves the milestone records between the player record's texts and the class-wide objects, and
 * tests them against the player's current state. GetRewardData has to come first, then SetRewards
 * to name the milestones, and only then does CheckforRewardStatus have anything to test. The
 * weekly rank arrives separately through OnRankingReady and counts from the next check on. Because
 * the records are shared by the whole process, a check changes states in memory, and they reach
 * the player record only with SaveRewardData.
 */
#include "profile/GameRewards.h"

#include "wire/JsonRecord.h"
#include "platform/engine/Log.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "profile/RewardRules.h"

#include <algorithm>

namespace {

template <class Record>
void overwriteFrom(const std::string& text, Record& record, std::string_view what) {
    // An empty text leaves the record as it is, so the caller must have reset it beforehand.
    if (text.empty()) return;
    const wire::JsonReadResult result = wire::FromJsonOverwrite(text, record);
    if (!result) engine::Log::Warning(std::string(what) + " text not read: " + result.error());
}

} // namespace

void GameRewards::Awake() { instance = this; }

void GameRewards::OnApplicationQuit() { SaveRewardData(); }

void GameRewards::OnDestroy() {
    // A component that has since registered itself in place of this one keeps its place.
    if (instance == this) instance = nullptr;
}

void GameRewards::GetRewardData() {
    // Everything is reset before reading; otherwise an empty text would leave the values of the
    // player loaded before.
    RewardsTaskVariable = RewardData{};
    RewardStatusEnum = RewardStatus{};
    Rewardprevious = RewardPreviousTask{};
    playerStats = PlayerStatistics{};
    // With the names gone, checks find nothing until SetRewards runs again for the newly loaded
    // records.
    RewardsTask.clear();
    overwriteFrom<RewardData>(LocalPlayer::RewardData, RewardsTaskVariable, "reward data");
    overwriteFrom<RewardPreviousTask>(LocalPlayer::RewardDataPevious, Rewardprevious, "reward goals");
    overwriteFrom<RewardStatus>(LocalPlayer::RewardDataStatus, RewardStatusEnum, "reward states");
    playerStats.FromJsonOverwrite(LocalPlayer::PlayerStats.empty() ? "{}" : std::string(LocalPlayer::PlayerStats));
    GameVar::LogString("reward string 0" + LocalPlayer::RewardData);
    GameVar::LogString("reward string previous" + LocalPlayer::RewardDataPevious);
    GameVar::LogString("reward string status:" + LocalPlayer::RewardDataStatus);
    GameVar::LogString("player string stats:" + LocalPlayer::PlayerStats);
}

void GameRewards::SaveRewardData() {
    // The texts have to be filled before SaveLocalPlayer below, or the save would carry the old
    // ones.
    LocalPlayer::RewardData = wire::ToJson(RewardsTaskVariable);
    LocalPlayer::RewardDataPevious = wire::ToJson(Rewardprevious);
    LocalPlayer::RewardDataStatus = wire::ToJson(RewardStatusEnum);
    LocalPlayer::PlayerStats = playerStats.ToJson();
    GameVar::LogString("reward string 1:" + LocalPlayer::RewardData);
    GameVar::LogString("reward string status 1" + LocalPlayer::RewardDataStatus);
    LocalPlayer::SaveLocalPlayer();
}

void GameRewards::SaveProgress() {
    if (instance) instance->SaveRewardData();
    else LocalPlayer::SaveLocalPlayer();
}

std::map<int, std::string> GameRewards::SetRewards() {
    RewardRules::Milestones milestones = RewardRules::SetRewards(RewardsTaskVariable, RewardStatusEnum, Rewardprevious);
    RewardsTask = std::move(milestones.names);
    RewardValues = std::move(milestones.rewards);
    // The caller gets a copy, so changing it does not affect what the checks use.
    return RewardsTask;
}

std::vector<int> GameRewards::CheckforRewardStatus() {
    // Refreshed before the loop, because the tests read this record.
    RewardsTaskVariable.TablesUnlocked = RewardRules::TablesUnlocked(LocalPlayer::level, GameVar::TableLockArray);
    // The reply serves the next check, not this one.
    if (!LocalPlayer::serverID.empty() && RequestWeeklyRank) RequestWeeklyRank(LocalPlayer::serverID);

    CompletedRewads.clear();
    const RewardRules::PlayerFacts player = CurrentFacts();
    // Before SetRewards has named the milestones there is nothing to test.
    const int count = std::min(static_cast<int>(RewardsTask.size()), RewardRules::MilestoneCount);
    for (int index = 0; index < count; ++index) {
        // A reference into the shared record, so the assignments below change the stored state
        // directly.
        RewardStatus::Status& state = RewardRules::StateOf(RewardStatusEnum, index);
        // A claimed milestone is left alone even if its goal no longer holds, so it cannot become
        // Complete and be claimed again.
        if (state == RewardStatus::Collected) continue;
        if (!RewardRules::IsComplete(index, RewardsTaskVariable, Rewardprevious, player)) {
            state = RewardStatus::NotComplete;
            continue;
        }
        state = RewardStatus::Complete;
        // A milestone that was already Complete is listed again at each check until it is
        // collected.
        CompletedRewads.push_back(index);
    }
    return CompletedRewads;
}

void GameRewards::OnRankingReady(std::string_view message, std::int64_t players) {
    const auto rank = RewardRules::RankFromMessage(message);
    // An unreadable reply leaves both the earlier rank and the earlier number of players in place.
    if (!rank) {
        engine::Log::Warning("weekly rank not read: " + std::string(message));
        return;
    }
    RewardsTaskVariable.rank = *rank;
    weeklyPlayers = players > 0 ? players : 0; // an older service does not say: no rank goal counts
}

RewardRules::PlayerFacts GameRewards::CurrentFacts() {
    // The login milestone asks for a login now: the logout leaves PlayerFBonServer set for the
    // guest that follows, who must not be paid for the account's login again.
    const bool loggedIn = LocalPlayer::isLoggedIn && !LocalPlayer::facebookID.empty();
    return {LocalPlayer::level, loggedIn, LocalPlayer::TableSPUnlockNO, weeklyPlayers};
}

bool GameRewards::StillMet(int index) {
    // Level, login and player count are read now, but the unlocked tables are those counted by the
    // last CheckforRewardStatus. No state is changed.
    return RewardRules::IsComplete(index, RewardsTaskVariable, Rewardprevious, CurrentFacts());
}

std::int64_t GameRewards::GetIncrementValue(std::int64_t basevalue, std::int64_t percentincrement, int rewardcount,
                                            bool dontdecrease) {
    return RewardRules::GetIncrementValue(basevalue, percentincrement, rewardcount, dontdecrease);
}

