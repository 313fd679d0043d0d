/*
 * Makes the social login dialog as a prefab: a function that builds a new element tree each time
 * it runs. The tree's root carries a SocialLoginDialog component, which is given pointers to the
 * two input fields, the password's label and the message line. The buttons and the back key call
 * that component's methods, so the tree itself decides nothing about logging in.
 */
#include "scenes/SocialLoginTemplate.h"

#include "art/SpriteNames.h"
#include "online/SocialLoginDialog.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Modal.h"
#include "scenes/SceneKit.h"
#include "scenes/home/HomeStyle.h"

namespace {

using HS = HomeStyle;

// A field pressed to focus it; its own label shows the text, or a '*' a character when `masked`.
engine::InputField& field(engine::Element& card, const std::string& name, const std::string& caption, float y, bool masked,
                          engine::Text** shown) {
    // The caption ends at x = -220 and the box starts at 110 - 300 = -190, so right alignment
    // keeps the words next to their field.
    HS::Label(&card, name + "Caption", caption, {-330, y, 0}, {220, 60}, 32, HS::Muted, true, engine::TextAnchor::MiddleRight);
    auto box = HS::Picture(&card, name, {110, y, 0}, {600, 80}, HS::Sprite(art::White, {600, 80}), {0, 0, 0, 0.45f});
    // The box has to catch the pointer for the button on it to receive the press.
    box->GetComponent<engine::Image>()->raycastTarget = true;
    box->AddComponent<engine::Button>();
    auto& input = box->AddComponent<engine::InputField>();
    auto& label = HS::Label(box.get(), "Text", "", {0, 0, 0}, {570, 70}, 36, HS::Cream, true, engine::TextAnchor::MiddleLeft);
    input.textComponent = &label;
    input.hideText = masked;
    // Only a masked field hands its label back, so an unmasked one may pass nullptr for `shown`,
    // while a masked one needs a valid pointer.
    if (masked) *shown = &label;
    // Lies exactly where the typed text goes. Its wording is left blank here and comes from
    // input.placeholder, which the caller sets.
    input.placeholderComponent = &HS::Label(box.get(), "Placeholder", "", {0, 0, 0}, {570, 70}, 32, HS::Muted, false, engine::TextAnchor::MiddleLeft);
    input.characterLimit = 64;
    return input;
}

} // namespace

engine::Prefab SocialLoginTemplate::Dialog() {
    // Captures nothing, so the function can be stored and run long after Dialog() has returned.
    return [] {
        auto root = engine::Element::Create("SocialLogin");
        // The handlers below hold this reference. The component sits on the returned root, so they
        // are valid only while that tree lives.
        auto& dialog = root->AddComponent<SocialLoginDialog>();
        auto canvas = SceneKit::Canvas(*root, "SocialLoginCanvas");
        // It holds the screen (the window dims all of it); the back key gives up, as CANCEL does.
        auto shade = SceneKit::Panel(canvas.get(), "Shade", {0, 0, 0}, {1920, 1080}, nullptr, {0, 0, 0, 0});
        auto& modal = shade->AddComponent<engine::Modal>();
        modal.onBack = [&dialog] { dialog.OnCancelClick(); };
        auto card = SceneKit::Panel(shade.get(), "SocialLoginCard", {0, 0, 0}, {1000, 620}, HS::Sprite(art::Panel, {1000, 620}));
        HS::Label(card.get(), "Title", "LOG IN TO BRINDLE SOCIAL", {0, 230, 0}, {860, 70}, 46, HS::Gold, true);
        HS::Label(card.get(), "Hint", "The game server's own social network. A new name makes a new account.", {0, 160, 0}, {900, 70}, 24, HS::Muted);
        // The two fields are 110 apart and 80 high, leaving 30 units between their boxes.
        dialog.nameInput = &field(*card, "SocialName", "NAME", 80, false, nullptr);
        dialog.nameInput->placeholder = "your name";
        dialog.passwordInput = &field(*card, "SocialPassword", "PASSWORD", -30, true, &dialog.passwordMask);
        dialog.passwordInput->placeholder = "password";
        // Starts empty and keeps its own strip, from -95 to -145, between the password box and the
        // buttons.
        dialog.message = &HS::Label(card.get(), "SocialMessage", "", {0, -120, 0}, {860, 50}, 28, {1, 0.6f, 0.5f, 1});
        HS::Button(card.get(), "sociallogin", "LOG IN", {-150, -220, 0}, {260, 90}, [&dialog] { dialog.OnLoginClick(); }, true);
        HS::Button(card.get(), "socialcancel", "CANCEL", {150, -220, 0}, {260, 90}, [&dialog] { dialog.OnCancelClick(); });
        return root;
    };
}
