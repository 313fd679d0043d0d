#include "scenes/HomeScene.h"

#include "art/SpriteNames.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "profile/LocalPlayer.h"
#include "scenes/FeedbackTemplates.h"
#include "scenes/LobbyPanel.h"
#include "scenes/SceneKit.h"
#include "shell/HomeSceneController.h"
#include "shell/HomeSceneStandIn.h"

#include <algorithm>

namespace {

constexpr engine::Color Cream{0.96f, 0.94f, 0.86f, 1};
constexpr engine::Color Gold{0.98f, 0.82f, 0.32f, 1};
constexpr engine::Color Ink{0.24f, 0.13f, 0.04f, 1};

// A picture that only shows; presses fall through to what lies below.
std::shared_ptr<engine::Element> decoration(engine::Element* parent, const char* name, engine::Vec3 at, engine::Size size, engine::Sprite pic) {
    auto element = SceneKit::Panel(parent, name, at, size, std::move(pic));
    element->GetComponent<engine::Image>()->raycastTarget = false;
    return element;
}

engine::Text& line(engine::Element* parent, const char* name, engine::Vec3 at, engine::Size size, int fontSize, engine::Color color, bool bold) {
    auto& text = *SceneKit::Label(parent, name, "", at, size, fontSize, color)->GetComponent<engine::Text>();
    text.alignment = engine::TextAnchor::MiddleLeft;
    text.bold = bold;
    return text;
}

} // namespace

void HomeScene::Build(engine::Engine&, engine::Element& sceneRoot) {
    auto canvas = SceneKit::Canvas(sceneRoot, "Canvas");
    SceneKit::Panel(canvas.get(), "Background", {0, 0, 0}, {1920, 1080}, SceneKit::Sprite(art::Backdrop(0), 1920, 1080));
    decoration(canvas.get(), "Logo", {0, 165, 0}, {1000, 470}, SceneKit::Sprite(art::Logo, 1000, 470));
    auto title = SceneKit::Label(canvas.get(), "Title", "Brindle Poker", {0, -105, 0}, {1000, 60}, 38, {1, 0.93f, 0.7f, 0.85f});
    title->GetComponent<engine::Text>()->bold = true;

    // The player's card: avatar on the left, then name, level and balance.
    auto& home = canvas->AddComponent<HomeSceneStandIn>();
    auto summary = SceneKit::Panel(canvas.get(), "PlayerSummary", {-660, 428, 0}, {560, 190}, SceneKit::Sprite(art::Panel, 560, 190));
    const int avatar = std::max(0, LocalPlayer::AvatarIndex);
    decoration(summary.get(), "Avatar", {-185, 0, 0}, {128, 128}, SceneKit::Sprite(art::Avatar(avatar), 128, 128));
    decoration(summary.get(), "AvatarRing", {-185, 0, 0}, {150, 150}, SceneKit::Sprite(art::SelectRing, 150, 150));
    home.PlayerName = &line(summary.get(), "PlayerName", {85, 50, 0}, {340, 48}, 36, Cream, true);
    home.Playerlevel = &line(summary.get(), "Playerlevel", {85, 4, 0}, {340, 40}, 28, {1, 1, 1, 0.75f}, false);
    decoration(summary.get(), "Coin", {-65, -48, 0}, {40, 40}, SceneKit::Sprite(art::Coin, 40, 40));
    home.PlayerBalance = &line(summary.get(), "PlayerBalance", {112, -48, 0}, {300, 48}, 38, Gold, true);

    auto play = SceneKit::Button(canvas.get(), "play", "PLAY", {0, -285, 0}, {560, 170}, [&home] { home.PlayTable(); });
    play->GetComponent<engine::Image>()->sprite = SceneKit::Sprite(art::ButtonGold, 560, 170);
    if (auto* caption = play->child(0)->GetComponent<engine::Text>()) {
        caption->fontSize = 76;
        caption->bold = true;
        caption->color = Ink;
    }
    home.ToastPanel = engine::Element::Create("ToastPanel", canvas.get()).get();

    engine::Element::Create("HomeSceneController", canvas.get())->AddComponent<HomeSceneController>();
    FeedbackTemplates::AddGeneralFX(*engine::Element::Create("GeneralFX", canvas.get()));
    LobbyPanel::Build(*canvas);
}
