#pragma once
// The demo scene's behaviour: counts presses (kept in the stored settings), spins a number after
// a two-second routine, greets the name typed into the input field, notes the back key, quits.
#include "platform/engine/Component.h"

#include <string>

namespace engine {
class InputField;
class Text;
} // namespace engine

namespace app {

class DemoController : public engine::Component {
public:
    static constexpr const char* PressesKey = "demo_presses";

    engine::Text* counterText = nullptr;
    engine::Text* spinText = nullptr;
    engine::Text* greetingText = nullptr;
    engine::Text* statusText = nullptr;
    float spinSeconds = 2;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void OnPress();                              // "press"
    void OnSpin();                               // "spin"
    void OnQuit();                               // "quit"
    void OnNameEntered(const std::string& name); // the input field's onEndEdit

private:
    engine::Routine Spin();
    void showCount();

    int presses_ = 0;
    bool spinning_ = false;
};

} // namespace app
