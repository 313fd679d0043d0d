/*
 * Gives the bonus panel its look: the dark backdrop, the title, the balance line and the two kinds
 * of button. Each function adds its elements under the parent it is given. The buttons start as
 * plain SceneKit ones and are then given another sprite and caption style, while the click handler
 * is passed through untouched.
 */
#include "scenes/home/BonusPanelStyle.h"

#include "art/SpriteNames.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "scenes/SceneKit.h"

#include <utility>

std::shared_ptr<engine::Element> BonusPanelStyle::Backdrop(engine::Element& parent, const std::string& name) {
    // A tiny white sprite stretched over the surface and tinted nearly black; at 0.9 opacity the
    // scene behind shows through faintly.
    auto backdrop = SceneKit::Panel(&parent, name, {0, 0, 0}, {1920, 1080}, SceneKit::Sprite(art::White, 4, 4), {0.02f, 0.03f, 0.03f, 0.9f});
    backdrop->GetComponent<engine::Image>()->fillsWindow = true;
    return backdrop;
}

void BonusPanelStyle::Title(engine::Element& card, const std::string& title) {
    auto label = SceneKit::Label(&card, "Title", title, {0, 480, 0}, {1000, 80}, 60, GoldText);
    label->GetComponent<engine::Text>()->bold = true;
}

engine::Text& BonusPanelStyle::Balance(engine::Element& card, engine::Vec3 at) {
    // The coin ends at at.x - 122 and the text box begins at at.x + 40 - 160 = at.x - 120. With
    // left alignment the amount therefore starts beside the coin and grows to the right.
    auto coin = SceneKit::Panel(&card, "BalanceCoin", {at.x - 150, at.y, 0}, {56, 56}, SceneKit::Sprite(art::Coin, 56, 56));
    coin->GetComponent<engine::Image>()->raycastTarget = false;
    // Left blank; the caller fills it through the returned reference.
    auto& text = *SceneKit::Label(&card, "BalanceText", "", {at.x + 40, at.y, 0}, {320, 60}, 44, GoldText)->GetComponent<engine::Text>();
    text.bold = true;
    text.alignment = engine::TextAnchor::MiddleLeft;
    return text;
}

std::shared_ptr<engine::Element> BonusPanelStyle::GoldButton(engine::Element& card, const std::string& name, const std::string& caption,
                                                             engine::Vec3 at, std::function<void()> onClick) {
    auto button = SceneKit::Button(&card, name, caption, at, {320, 130}, std::move(onClick));
    button->GetComponent<engine::Image>()->sprite = SceneKit::Sprite(art::ButtonGold, 320, 130);
    // Relies on the caption being the button's first child. If that child has no Text, the button
    // keeps its plain caption style.
    if (auto* text = button->child(0)->GetComponent<engine::Text>()) {
        text->fontSize = 58;
        text->bold = true;
        text->color = {0.24f, 0.13f, 0.04f, 1};
    }
    return button;
}

std::shared_ptr<engine::Element> BonusPanelStyle::CloseButton(engine::Element& card, const std::string& name, std::function<void()> onClick) {
    // The position is fixed in the top right corner: the right edge is at 915 of 960 and the top
    // at 525 of 540, so a larger button would soon leave the surface.
    auto button = SceneKit::Button(&card, name, "X", {860, 470, 0}, {110, 110}, std::move(onClick));
    button->GetComponent<engine::Image>()->sprite = SceneKit::Sprite(art::ButtonFace, 110, 110);
    if (auto* text = button->child(0)->GetComponent<engine::Text>()) {
        text->fontSize = 52;
        text->bold = true;
        text->color = Cream;
    }
    return button;
}
