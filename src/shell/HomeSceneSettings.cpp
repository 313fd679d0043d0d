/*
 * Turns presses on the settings panel into changes of the LocalPlayer flags and draws the switches
 * from those flags. A press flips a flag, starts or stops what depends on it, and UpdateSettingsUI
 * then repaints, so the pictures hold no state of their own. Login goes through a choice popup,
 * while logout reports back through a callback. The sound, home screen and Facebook objects are
 * reached through instance pointers that may be null, and each use checks for that.
 */
#include "shell/HomeSceneSettings.h"

#include "fx/GeneralFX.h"
#include "platform/OpenUrl.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "profile/LocalPlayer.h"
#include "online/CoreFaceBook.h"
#include "online/HomeSceneFeedback.h"
#include "shell/HomeSceneRules.h"
#include "shell/HomeSceneUIHandler.h"
#include "shell/NotificationManagerAndroid.h"

namespace {

// A missing control, or one without an Image, is skipped.
void showSwitch(engine::Element* control, bool on, const engine::Sprite& onSprite, const engine::Sprite& offSprite) {
    if (auto* picture = control ? control->GetComponent<engine::Image>() : nullptr) picture->sprite = on ? onSprite : offSprite;
}

} // namespace

void HomeSceneSettings::toast(const std::string& message) {
    if (GeneralFX::instance && HomeSceneUIHandler::Instance) GeneralFX::instance->ShowToast(message, 2, HomeSceneUIHandler::Instance->ToastPanel);
}

void HomeSceneSettings::Display() {
    isActive = true;
    UpdateSettingsUI();
    // The login choice may still be open from an earlier visit, so the panel starts with it
    // closed.
    if (Loginpop) Loginpop->SetActive(false);
    HomeScenePanel::Display();
    if (ApplLoginBtn) ApplLoginBtn->SetActive(false);
    if (UpdateBtn) UpdateBtn->SetActive(!storePageAddress.empty());
    if (VersionNo) VersionNo->text = "V." + engine().applicationVersion();
}

void HomeSceneSettings::UpdateSettingsUI() {
    showSwitch(Sound, LocalPlayer::isSoundEnabled, onSprite, offSprite);
    showSwitch(notification, LocalPlayer::isNotificationsEnabled, onSprite, offSprite);
    showSwitch(music, LocalPlayer::isMusicEnabled, onSprite, offSprite);
    // The caption and the extra child are siblings of the control, so they are reached through its
    // parent by position; reordering that row in the scene would change the wrong elements.
    if (engine::Element* row = fblogout ? fblogout->parent() : nullptr) {
        if (auto* caption = row->child(1) ? row->child(1)->GetComponent<engine::Text>() : nullptr)
            caption->text = LocalPlayer::isLoggedIn ? "LOGOUT" : "LOGIN WITH";
        if (row->child(3)) row->child(3)->SetActive(false);
    }
    if (HomeSceneUIHandler::Instance) HomeSceneUIHandler::Instance->updateUI();
}

// The click sounds before the name is looked at, so an unknown name such as "Sounds" still clicks
// but changes nothing.
void HomeSceneSettings::OnUIButtonClick(std::string_view btnName) {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
    auto* home = HomeSceneUIHandler::Instance;
    if (btnName == "sounds") {
        LocalPlayer::isSoundEnabled = !LocalPlayer::isSoundEnabled;
        UpdateSettingsUI();
    } else if (btnName == "music") {
        LocalPlayer::isMusicEnabled = !LocalPlayer::isMusicEnabled;
        // The flag is flipped before the routine starts, so it runs with the new setting in place.
        if (home) home->StartCoroutine(home->BacgroundMusic());
        UpdateSettingsUI();
    } else if (btnName == "notifications") {
        LocalPlayer::isNotificationsEnabled = !LocalPlayer::isNotificationsEnabled;
        // Cancelling is a static call and works without an instance; scheduling needs one and is
        // skipped when there is none.
        if (!LocalPlayer::isNotificationsEnabled) NotificationManagerAndroid::CancleNotification();
        else if (auto* reminders = NotificationManagerAndroid::Instance) reminders->SendNotificationAndroid();
        UpdateSettingsUI();
    } else if (btnName == "feedback") {
        if (HomeSceneUIHandler::CheckInternet()) {
            if (home && home->Feedbackpanel) home->Feedbackpanel->Display();
            UpdateSettingsUI();
        } else {
            toast("Your Not connected to Internet");
        }
    } else if (btnName == "rules") {
        if (home && home->RulesPanel) home->RulesPanel->Display();
        UpdateSettingsUI();
    } else if (btnName == "login") {
        // Three outcomes: offline gives a toast, logged out opens the login choice, logged in
        // starts the logout. A login with an empty facebookID does nothing here.
        if (!HomeSceneUIHandler::CheckInternet()) {
            toast(HomeSceneUIHandler::NoInternet);
        } else if (!LocalPlayer::isLoggedIn) {
            if (Loginpop) {
                Loginpop->SetActive(true);
                Loginpop->SetAsLastSibling();
            }
        } else if (!LocalPlayer::facebookID.empty()) {
            if (auto* facebook = CoreFaceBook::instance)
                facebook->LogoutFacebook([this, alive = std::weak_ptr<engine::Element>(element().shared())] {
                    // The answer can come after the panel is gone. The weak pointer is tested, and
                    // the element's destroyed flag too, before the panel is used for the toast.
                    if (auto self = alive.lock(); self && !self->destroyed()) toast("You have logged out");
                });
        }
    } else if (btnName == "back") {
        // Closes the panel directly, because Hide would play its closing sound on top of the click
        // already heard.
        if (Panel) Panel->SetActive(false);
        isActive = false;
    }
}

// Only starts the login and closes the panel; it does not wait for the result.
void HomeSceneSettings::onFaceBookButtonClick() {
    if (auto* facebook = CoreFaceBook::instance) facebook->LoginFacebook();
    if (Loginpop) Loginpop->SetActive(false);
    Hide();
}

void HomeSceneSettings::Hide() {
    isActive = false;
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("close_button_sound");
    if (Panel) Panel->SetActive(false);
}

void HomeSceneSettings::oNUpdateBtnClick() {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
    // Tests the address again, so a press without one clicks and opens nothing.
    if (!storePageAddress.empty()) platform::OpenUrl::instance().Open(storePageAddress);
}
