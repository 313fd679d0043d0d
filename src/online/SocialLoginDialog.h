#pragma once
// The game's own login dialog for the social network: a name, a password (shown masked), "login"
// and "cancel". It hands what was typed to the SDK and stays open, saying why, while the network
// refuses it; it closes on a login or a cancel and reports that result once.
#include "platform/SocialResult.h"
#include "platform/SocialSdk.h"
#include "platform/engine/Component.h"

#include <string>

namespace engine {
class InputField;
class Text;
} // namespace engine

class SocialLoginDialog : public engine::Component {
public:
    static constexpr const char* EmptyFields = "Enter your name and password.";
    static constexpr const char* Waiting = "Logging in...";

    // Scene data
    engine::InputField* nameInput = nullptr;
    engine::InputField* passwordInput = nullptr; // shown masked; passwordMask is its label
    engine::Text* passwordMask = nullptr;
    engine::Text* message = nullptr;             // why the last try failed

    void Awake() override;

    // The result of the dialog: a login's result, or a cancelled one.
    void Open(platform::SocialSdk::Callback onResult);
    void OnLoginClick();
    void OnCancelClick();

private:
    void close(const platform::SocialResult& result);
    void say(const std::string& text);

    platform::SocialSdk::Callback onResult_;
    bool busy_ = false;
    bool closed_ = false;
};
