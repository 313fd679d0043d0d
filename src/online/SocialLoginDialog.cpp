/*
 * Runs one login conversation: Open stores the callback, OnLoginClick sends the typed name and
 * password to the SDK, and a refusal returns the dialog to input. A login without error and a
 * cancel both end in close, which destroys the dialog and reports. busy_ holds off a second
 * request while one is pending, and closed_ makes later clicks do nothing but sound.
 */
#include "online/SocialLoginDialog.h"

#include "fx/GeneralFX.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"

#include <memory>

namespace {

constexpr const char* ReadPermissions[] = {"email", "public_profile", "user_friends"};

// Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped, so "é", bytes C3
// A9, gives one star.
std::string masked(const std::string& secret) {
    std::size_t points = 0;
    for (unsigned char c : secret)
        if ((c & 0xC0) != 0x80) ++points;
    return std::string(points, '*');
}

void click() {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
}

} // namespace

void SocialLoginDialog::Awake() {
    if (passwordInput)
        passwordInput->onValueChanged.AddListener([this](const std::string& text) {
            if (passwordMask) passwordMask->text = masked(text);
        });
}

void SocialLoginDialog::Open(platform::SocialSdk::Callback onResult) {
    onResult_ = std::move(onResult);
    if (nameInput) nameInput->ActivateInputField();
}

void SocialLoginDialog::OnLoginClick() {
    click();
    if (busy_ || closed_) return;
    const std::string name = nameInput ? nameInput->text : "";
    const std::string password = passwordInput ? passwordInput->text : "";
    if (name.empty() || password.empty()) {
        say(EmptyFields);
        return;
    }
    // Set before the SDK call, so that an answer arriving within the call can still clear it.
    busy_ = true;
    say(Waiting);
    // The answer may come after the dialog is gone. The weak pointer does not prolong the
    // element's life, and the callback tests it before touching any member.
    std::weak_ptr<engine::Element> alive = element().shared();
    platform::SocialSdk::instance().LogInWithReadPermissions(
        {std::begin(ReadPermissions), std::end(ReadPermissions)}, {name, password},
        [this, alive](const platform::SocialResult& result) {
            auto self = alive.lock();
            if (!self || self->destroyed()) return; // the scene changed under the dialog
            busy_ = false;
            if (!result.error.empty()) {
                engine::Log::Warning("Error: " + result.error);
                say(result.error);
                if (passwordInput) passwordInput->SetText("");
                return;
            }
            close(result);
        });
}

// busy_ is not tested here, so the player can leave while a login is still pending.
void SocialLoginDialog::OnCancelClick() {
    click();
    if (closed_) return;
    close(platform::SocialResult::Cancelled());
}

void SocialLoginDialog::close(const platform::SocialResult& result) {
    closed_ = true;
    if (nameInput) nameInput->DeactivateInputField();
    if (passwordInput) passwordInput->DeactivateInputField();
    // The callback is moved out before the dialog is destroyed and is called last, from a local,
    // so nothing here touches the dialog after it runs. With onResult_ emptied, a second close
    // would report nothing.
    auto done = std::move(onResult_);
    onResult_ = nullptr;
    engine().Destroy(element()); // the component sits on the dialog's own root
    if (done) done(result);
}

void SocialLoginDialog::say(const std::string& text) {
    if (message) message->text = text;
}
