#include "scenes/HomeScene.h"

#include "art/SpriteNames.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Text.h"
#include "scenes/FeedbackTemplates.h"
#include "scenes/LobbyPanel.h"
#include "scenes/SceneKit.h"
#include "shell/HomeSceneController.h"
#include "shell/HomeSceneStandIn.h"

void HomeScene::Build(engine::Engine&, engine::Element& sceneRoot) {
    auto canvas = SceneKit::Canvas(sceneRoot, "Canvas");
    SceneKit::Panel(canvas.get(), "Background", {0, 0, 0}, {1920, 1080}, nullptr, {0.06f, 0.18f, 0.28f, 1});
    SceneKit::Label(canvas.get(), "Title", "Brindle Poker", {0, 420, 0}, {1200, 110}, 64);

    auto& home = canvas->AddComponent<HomeSceneStandIn>();
    auto summary = SceneKit::Panel(canvas.get(), "PlayerSummary", {-600, 420, 0}, {600, 200}, SceneKit::Sprite(art::Panel, 600, 200));
    home.PlayerName = SceneKit::Label(summary.get(), "PlayerName", "", {0, 55, 0}, {560, 60}, 40)->GetComponent<engine::Text>();
    home.Playerlevel = SceneKit::Label(summary.get(), "Playerlevel", "", {0, 0, 0}, {560, 50}, 34)->GetComponent<engine::Text>();
    home.PlayerBalance = SceneKit::Label(summary.get(), "PlayerBalance", "", {0, -55, 0}, {560, 60}, 40)->GetComponent<engine::Text>();
    SceneKit::Button(canvas.get(), "play", "PLAY", {0, -100, 0}, {420, 140}, [&home] { home.PlayTable(); });
    home.ToastPanel = engine::Element::Create("ToastPanel", canvas.get()).get();

    engine::Element::Create("HomeSceneController", canvas.get())->AddComponent<HomeSceneController>();
    FeedbackTemplates::AddGeneralFX(*engine::Element::Create("GeneralFX", canvas.get()));
    LobbyPanel::Build(*canvas);
}
