#pragma once
// One row of the reward-milestone panel: name, reward, progress and the claim control.
#include "platform/engine/Component.h"
#include "platform/engine/Picture.h"

#include <array>
#include <string>

namespace engine {
class Button;
class Element;
class Image;
class Text;
} // namespace engine

class HomeSceneRewards;

class RewardBar : public engine::Component {
public:
    // Scene data
    engine::Text* TaskName = nullptr;
    engine::Text* RewardAmount = nullptr;
    engine::Text* ProgressText = nullptr;
    engine::Image* Progressfill = nullptr;          // filled 0..1; its parent is the bar's track
    engine::Image* barBg = nullptr;                 // the row's background
    engine::Image* CollectBtn = nullptr;            // the claim control's picture
    engine::Button* CollectButton = nullptr;        // the claim control
    std::array<engine::Sprite, 2> barBgSprite{};    // [0] open, [1] claimed
    std::array<engine::Sprite, 3> CollectBtnSprite{}; // [0] not yet, [1] claimable, [2] claimed
    HomeSceneRewards* panel = nullptr;              // the panel the claim reports to

    int RewardIndex = -1;

    // Shows one milestone; barStatus 0 not complete, 1 claimable, 2 claimed.
    void SetRewardTask(const std::string& Name, const std::string& Amount, const std::string& Progress, float Fillamount,
                       int barStatus, int Index);
    void PlaySound();
};
