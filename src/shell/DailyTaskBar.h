#pragma once
// One row of the daily-task panel: the task's name, reward, progress and its claim control.
#include "platform/engine/Component.h"
#include "platform/engine/Picture.h"
#include "profile/DailyTaskInfo.h"

#include <array>

namespace engine {
class Element;
class Image;
class Text;
} // namespace engine

class HomeSceneDailyTask1;

class DailyTaskBar : public engine::Component {
public:
    static constexpr const char* AlreadyClaimed = "You have already Completed this task";
    static constexpr const char* NotYetComplete = "This task is not yet complete";

    DailyTaskInfo TaskInfo;                        // the task this row shows

    // Scene data
    engine::Text* TaskText = nullptr;
    engine::Text* RewardText = nullptr;
    engine::Text* PercentText = nullptr;
    engine::Image* ProgressBar = nullptr;          // filled 0..1
    engine::Image* ClaimBtn = nullptr;             // the claim control's picture
    engine::Image* TaskBar = nullptr;              // the row's background
    engine::Element* CompleteBox = nullptr;        // shown once claimed
    std::array<engine::Sprite, 3> ClaimBtnSprite{}; // by state: in progress, claimable, claimed
    std::array<engine::Sprite, 3> TaskBarSprite{};
    HomeSceneDailyTask1* panel = nullptr;          // reopened after a claim

    void SetDailyTaskBar(const DailyTaskInfo& BarInfo); // shows the task in this row
    void ClaimRewardBtn();                              // pays a Complete task once
};
