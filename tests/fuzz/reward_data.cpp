// The reward records as the player record holds them (reward data, goals, states and the
// statistics, a line apiece here), read as start-up reads them and then renewed, checked and
// shown as the milestones panel does.
#include "fuzz/FuzzSupport.h"
#include "profile/GameRewards.h"
#include "profile/LocalPlayer.h"
#include "profile/RewardRules.h"
#include "state/ClassWideValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const auto parts = fuzz::Parts(fuzz::Text(data, size), 4);
    LocalPlayer::RewardData = parts[0];
    LocalPlayer::RewardDataPevious = parts[1];
    LocalPlayer::RewardDataStatus = parts[2];
    LocalPlayer::PlayerStats = parts[3];
    GameRewards rewards;
    rewards.GetRewardData();
    const auto names = rewards.SetRewards();
    FUZZ_CHECK(names.size() <= static_cast<std::size_t>(RewardRules::MilestoneCount));
    const RewardRules::PlayerFacts player{.level = 12, .socialLinked = true, .tableRowsUnlocked = 3};
    for (int i = 0; i < RewardRules::MilestoneCount; ++i) {
        (void)RewardRules::IsComplete(i, GameRewards::RewardsTaskVariable, GameRewards::Rewardprevious, player);
        const auto progress = RewardRules::GetProgressText(i, GameRewards::RewardsTaskVariable, GameRewards::Rewardprevious, player);
        FUZZ_CHECK(progress.fill >= 0.0f && progress.fill <= 1.0f);
    }
    state::ClassWideValue::ResetAll(); // the next input starts from a fresh process's values
    return 0;
}
