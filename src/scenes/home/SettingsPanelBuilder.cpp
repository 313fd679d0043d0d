#include "scenes/home/SettingsPanelBuilder.h"

#include "art/SpriteNames.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/Modal.h"
#include "scenes/home/HomeStyle.h"
#include "shell/HomeSceneSettings.h"

#include <string>

namespace {

using HS = HomeStyle;

// One switch row: its caption and a pressable switch named `control`; the switch picture is the
// element `field` (the control itself when the names agree).
engine::Element* switchRow(engine::Element& card, HomeSceneSettings& settings, const char* caption, const std::string& control,
                           const std::string& field, float y) {
    HS::Label(&card, control + "Caption", caption, {-170, y, 0}, {460, 60}, 36, HS::Cream, true, engine::TextAnchor::MiddleLeft);
    auto button = HS::Picture(&card, control, {230, y, 0}, {150, 70}, settings.onSprite);
    // The picture must accept pointer hits for its button to be pressed, even when it is made
    // transparent below.
    button->GetComponent<engine::Image>()->raycastTarget = true;
    // control is captured by copy: it refers to a temporary string made from the caller's literal,
    // which is gone long before a press.
    button->AddComponent<engine::Button>().onClick.AddListener([&settings, control] { settings.OnUIButtonClick(control); });
    // For "music" both names agree, so one element is control and picture. For "sounds" and
    // "Sound" they differ, so the picture becomes a child of the control.
    if (field == control) return button.get();
    // Same size and place: the control is the frame the switch picture fills.
    button->GetComponent<engine::Image>()->color = engine::Color::clear();
    return HS::Picture(button.get(), field, {0, 0, 0}, {150, 70}, settings.onSprite).get();
}

} // namespace

HomeSceneSettings& SettingsPanelBuilder::Build(engine::Element& parent) {
    auto host = engine::Element::Create("SettingsPanel", &parent);
    auto& settings = host->AddComponent<HomeSceneSettings>();
    settings.onSprite = HS::Sprite(art::SwitchOn, {150, 70});
    settings.offSprite = HS::Sprite(art::SwitchOff, {150, 70});
    settings.storePageAddress = HS::StorePage;
    engine::Element& card = HS::PanelCard(settings, "Settings", "SETTINGS", {1000, 860}, [&settings] { settings.OnUIButtonClick("back"); });

    settings.Sound = switchRow(card, settings, "SOUND EFFECTS", "sounds", "Sound", 250);
    settings.music = switchRow(card, settings, "MUSIC", "music", "music", 150);
    settings.notification = switchRow(card, settings, "DAILY REMINDER", "notifications", "notification", 50);

    // The login row: child 0 the control, 1 its caption, 2 the network's mark, 3 an extra mark kept hidden.
    auto row = HS::Group(&card, "LoginRow", {0, -70, 0});
    auto login = HS::Button(row.get(), "login", "", {0, 0, 0}, {620, 96}, [&settings] { settings.OnUIButtonClick("login"); });
    settings.fblogout = login.get();
    // The two words meet in the middle of the control with a gap, and are drawn over it.
    HS::Label(row.get(), "caption", "LOGIN WITH", {-165, 0, 0}, {300, 60}, 34, HS::Cream, true, engine::TextAnchor::MiddleRight)
        .element().drawnOver = true;
    HS::Label(row.get(), "network", "BRINDLE SOCIAL", {170, 0, 0}, {300, 60}, 28, {0.55f, 0.7f, 1, 1}, true, engine::TextAnchor::MiddleLeft)
        .element().drawnOver = true;
    HS::Label(row.get(), "extra", "", {250, 0, 0}, {60, 60}, 30).element().SetActive(false);

    HS::Button(&card, "feedback", "FEEDBACK", {-250, -200, 0}, {260, 90}, [&settings] { settings.OnUIButtonClick("feedback"); });
    HS::Button(&card, "rules", "RULES", {40, -200, 0}, {260, 90}, [&settings] { settings.OnUIButtonClick("rules"); });
    settings.UpdateBtn = HS::Button(&card, "update", "UPDATE", {310, -200, 0}, {220, 90}, [&settings] { settings.oNUpdateBtnClick(); }, true).get();
    settings.VersionNo = &HS::Label(&card, "VersionNo", "", {0, -340, 0}, {400, 40}, 26, HS::Muted);

    // The login choice, over the settings.
    // It holds the screen while open (the window dims the rest); the back key cancels it.
    auto pop = HS::Picture(&card, "Loginpop", {0, 0, 0}, {1000, 860}, nullptr, {0, 0, 0, 0});
    pop->GetComponent<engine::Image>()->raycastTarget = true;
    pop->AddComponent<engine::Modal>().onBack = [pop = pop.get()] { pop->SetActive(false); };
    auto frame = HS::Picture(pop.get(), "LoginCard", {0, 0, 0}, {720, 440}, HS::Sprite(art::Panel, {720, 440}));
    HS::Label(frame.get(), "Title", "LOG IN", {0, 150, 0}, {600, 60}, 44, HS::Gold, true);
    HS::Button(frame.get(), "facebook", "LOGIN WITH BRINDLE SOCIAL", {0, 20, 0}, {520, 100}, [&settings] { settings.onFaceBookButtonClick(); }, true, 30);
    auto apple = HS::Button(frame.get(), "ApplLoginBtn", "OTHER LOGIN", {0, -80, 0}, {520, 80}, nullptr);
    settings.ApplLoginBtn = apple.get();
    apple->SetActive(false);
    HS::Button(frame.get(), "closelogin", "CANCEL", {0, -150, 0}, {240, 80}, [pop = pop.get()] { pop->SetActive(false); });
    pop->SetActive(false);
    settings.Loginpop = pop.get();
    return settings;
}
