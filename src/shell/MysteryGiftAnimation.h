#pragma once
// The mystery gift: a chest that grows out of the home screen's mystery-gift control, opens,
// throws coins to the balance, pays a random amount of the player's range and shrinks away.
// Sits on the chest picture; the chest's parent is the panel.
#include "platform/engine/Picture.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Size.h"
#include "platform/engine/Vec3.h"
#include "shell/HomeScenePanel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Element;
class Image;
} // namespace engine

class MysteryGiftAnimation : public HomeScenePanel {
public:
    static constexpr double GrowStepSeconds = 0.03;
    static constexpr double FrameSeconds = 0.2;
    static constexpr double CoinSeconds = 0.09;
    static constexpr float ToastSeconds = 2.5f;
    static constexpr float CoinLifetime = 4;        // a coin that never arrives is removed after this

    // Scene data
    std::vector<engine::Sprite> MystryGift;         // the chest's frames, in order
    std::vector<engine::Sprite> Coins;              // one picture per flying coin
    engine::Element* ChipDestination = nullptr;     // where the coins fly (the balance)
    engine::Element* MystryGiftButton = nullptr;    // where the chest grows from when the home screen has none
    engine::Image* MystryGiftSingleFrame = nullptr; // the chest's own picture
    engine::Element* ToastPanel = nullptr;          // where the win is announced when the home screen has none
    float maxSpriteHeightAndWidth = 1;              // largest scale of the chest
    float ScalingRate = 0.08f;                      // scale change per growing or shrinking step
    engine::Size coinSize{96, 96};

    void Start() override;
    void OnDisable() override;                      // a show cut off before it paid may run again
    void Display() override;                        // opens the panel and starts the show (not while one runs)
    void Hide() override;

    static const std::array<int, 9>& GetBounsArray(); // the slot-bonus row of the stored level's range
    engine::Routine MystryGiftScalingAnimation();   // grow
    engine::Routine MystryAnimation();              // frames, coins, then pay and close
    engine::Routine MystryGiftChipAnimation();      // launch the coins
    engine::Routine MoveChip(std::shared_ptr<engine::Element> chip, engine::Vec3 from, engine::Vec3 to, float speedFactor);
    engine::Routine mystryGiftScalingAnimation();   // pay, shrink, hide

    bool showing() const { return showing_; }
    std::int64_t lastAmount() const { return lastAmount_; }

private:
    void showFrame(std::size_t index);

    bool showing_ = false;
    std::int64_t lastAmount_ = 0;
};
