#pragma once
// The spin wheel: twelve segments with the amounts of the player's range. It turns in four
// slowing phases, pays the segment under the pointer and closes; the home screen offers it again
// a day after the last spin. Sits on the wheel; the panel around it is `SpinWheelPanel`.
#include "platform/engine/Routine.h"
#include "shell/HomeScenePanel.h"
#include "state/ClassWide.h"

#include <array>
#include <cstdint>

namespace engine {
class Button;
class Element;
class Text;
} // namespace engine

class PanelAnimator;

class SpinWheelAnimation : public HomeScenePanel {
public:
    static inline state::ClassWide<SpinWheelAnimation*> instance = nullptr; // the wheel last created or displayed

    static constexpr float ToastSeconds = 2;

    // Scene data
    engine::Element* SpinWheelPanel = nullptr;
    engine::Element* SpinWheelButtonEnable = nullptr;   // the spin control; hidden when a spin has ended
    engine::Button* SpinWheelCancelButton = nullptr;
    std::array<engine::Text*, 12> SpinWheelText{};      // label i for segment i
    PanelAnimator* animator = nullptr;                  // the panel's closing animation
    PanelAnimator* idleAnimator = nullptr;              // the second controller, stopped by PauseAnimation
    engine::Element* ToastPanel = nullptr;              // where the win is announced when the home screen has none

    float TimeInterval = 0.001f;                        // wait after each turning step
    int RandomVal = 0;                                  // turns of the current phase
    bool Allow = true;                                  // a spin may start

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;                          // a spin cut off before it paid may run again

    void Display() override;                            // opens the wheel
    void Hide() override;
    void OnSpinButtonClicked();
    engine::Routine Spin();
    void CancelSpinWheel();
    void HideSpiningWheelPanel();
    void PauseAnimation();

    static const std::array<int, 12>& GetSpinWheelBounsArray(); // the row of the stored level's range

    bool spinning() const { return spinning_; }
    std::int64_t lastAmount() const { return lastAmount_; }

private:
    void writeLabels();
    int segmentUnderPointer() const;
    void captionPointer();             // the wheel's caption: the amount under the pointer
    void turn(float degrees);

    bool spinning_ = false;
    std::int64_t lastAmount_ = 0;
};
