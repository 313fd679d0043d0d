#pragma once
// The settings panel of the home screen: the switches for sound effects, music and reminders,
// the social login and logout, shortcuts to feedback and rules, the update control and the
// version. Control names are compared exactly.
#include "platform/engine/Picture.h"
#include "shell/HomeScenePanel.h"

#include <string>
#include <string_view>

namespace engine {
class Element;
class Text;
} // namespace engine

class HomeSceneSettings : public HomeScenePanel {
public:
    // Scene data
    engine::Sprite onSprite, offSprite;        // switch pictures
    engine::Element* Sound = nullptr;          // switch pictures of the three settings
    engine::Element* notification = nullptr;
    engine::Element* music = nullptr;
    engine::Element* fblogout = nullptr;       // the login/logout control; its parent: caption child 1, extra child 3
    engine::Text* VersionNo = nullptr;
    engine::Element* Loginpop = nullptr;       // the login choice
    engine::Element* ApplLoginBtn = nullptr;   // a second login control, always hidden
    std::string storePageAddress;              // where the update control leads; none: the control is hidden
    engine::Element* UpdateBtn = nullptr;      // the update control

    void Display() override;
    void Hide() override;
    void UpdateSettingsUI();
    void OnUIButtonClick(std::string_view btnName);
    void onFaceBookButtonClick();
    void oNUpdateBtnClick();

private:
    void toast(const std::string& message);
};
