#pragma once
// The reward-milestone panel of the home screen: one row per milestone, each with its claim.
#include "platform/engine/Prefab.h"
#include "profile/RewardStatus.h"
#include "shell/HomeScenePanel.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Text;
}

class HomeSceneRewards : public HomeScenePanel {
public:
    static constexpr const char* ClaimControlPrefix = "claimreward"; // rows' claim controls: claimreward0 .. claimreward11
    static constexpr const char* AlreadyClaimed = "You have already Completed this task";
    static constexpr const char* NotYetComplete = "This task is not yet complete";

    // Scene data
    engine::Element* rewardContainer = nullptr; // where the rows go
    engine::Prefab RewardBarTemplate;           // one row, with a RewardBar component
    engine::Text* BalanceText = nullptr;
    float RowSpacing = 70;                      // rows go down from the container's place

    std::map<int, std::string> TaskToset;       // the milestone names of the last SetRewards
    std::vector<RewardStatus::Status> AllrewardStatus; // the panel's copy of the states

    void Display() override;
    void Hide() override;
    void InitilizerewardData();                 // new goals; the names and the states' copy
    void showReward();                          // check, copy the states, rebuild the rows
    void GetallRewardStatus();                  // the states into the copy
    void SetAllrewardStatus();                  // the copy into the states
    void GenerateRewardBar();                   // the rows anew
    std::pair<std::string, std::string> GetProgressText(int index); // progress and fill as texts
    void onRewardsCollectClick(int rewardsIndex, std::int64_t rewardamount); // pays a Complete milestone once
};
