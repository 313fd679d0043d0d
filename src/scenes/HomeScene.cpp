/*
 * Puts the home screen together on one canvas around a single HomeSceneUIHandler. The handler is
 * made early and passed by reference to the builders, and the panels they return are stored in its
 * fields. The lobby comes last because it finds the "play" control and the toast layer by name
 * among the canvas's children. Sibling order is also drawing order, so moving a call can change
 * what covers what.
 */
#include "scenes/HomeScene.h"

#include "art/SpriteNames.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "scenes/FeedbackTemplates.h"
#include "scenes/LobbyPanel.h"
#include "scenes/SceneKit.h"
#include "scenes/home/BonusPanelBuilder.h"
#include "scenes/home/DailyTaskPanelBuilder.h"
#include "scenes/home/FeedbackPanelBuilder.h"
#include "scenes/home/GiftPanelBuilder.h"
#include "scenes/home/HomeControlsBuilder.h"
#include "scenes/home/HomeStyle.h"
#include "scenes/home/MysteryGiftPanelBuilder.h"
#include "scenes/home/PlayerSummaryBuilder.h"
#include "scenes/home/RankPanelBuilder.h"
#include "scenes/home/RewardsPanelBuilder.h"
#include "scenes/home/RulesPanelBuilder.h"
#include "scenes/home/SettingsPanelBuilder.h"
#include "scenes/home/SpinWheelPanelBuilder.h"
#include "scenes/home/StatisticsPanelBuilder.h"
#include "scenes/home/StorePanelBuilder.h"
#include "shell/HomeSceneController.h"
#include "online/HomeSceneGift.h"
#include "shell/HomeSceneUIHandler.h"

namespace {

using HS = HomeStyle;

void backdrop(engine::Element& canvas) {
    SceneKit::Panel(&canvas, "Background", {0, 0, 0}, {1920, 1080}, SceneKit::Sprite(art::Backdrop(0), 1920, 1080))
        ->GetComponent<engine::Image>()
        ->fillsWindow = true;
    HS::Picture(&canvas, "Logo", {0, 215, 0}, {760, 357}, HS::Sprite(art::Logo, {760, 357}));
}

// The panels, drawn over the home screen's controls in the order they were built; an opened
// panel moves to the top.
void panels(engine::Element& canvas, HomeSceneUIHandler& home) {
    // One group holds these panels, so a panel moved to the top is reordered only among its
    // siblings here. The lobby and the toasts sit outside it, directly on the canvas.
    auto layer = HS::Group(&canvas, "Panels");
    home.StatisticsPanel = &StatisticsPanelBuilder::Build(*layer, PlayerSummaryBuilder::AvatarCount);
    home.StorePanel = &StorePanelBuilder::Build(*layer);
    home.SettingsPanel = &SettingsPanelBuilder::Build(*layer);
    home.RulesPanel = &RulesPanelBuilder::Build(*layer);
    home.BounsPanel = &BonusPanelBuilder::Build(*layer);
    home.SpinwheelPanel = &SpinWheelPanelBuilder::Build(*layer);
    home.MysterAnimationPanel = &MysteryGiftPanelBuilder::Build(*layer);
    home.GiftPanel = &GiftPanelBuilder::Build(*layer);
    // Takes home.AvtarSprite as it is at this moment, so anything that fills it has to run before
    // panels().
    home.RankPanel = &RankPanelBuilder::Build(*layer, home.AvtarSprite);
    home.Feedbackpanel = &FeedbackPanelBuilder::Build(*layer);
    home.RewardsPanel = &RewardsPanelBuilder::Build(*layer);
    auto dailyTask = HS::Group(layer.get(), "DailyTask");
    home.DailyTask = dailyTask.get();
    home.DailyTaskPanel = &DailyTaskPanelBuilder::Build(*dailyTask);
    // Needs GiftPanel from above, and searches the whole canvas because the element is not made in
    // this function. The link is by name only, so renaming "giftping" would break it without a
    // compile error.
    home.GiftPanel->giftping = canvas.FindDeep("giftping");
}

} // namespace

void HomeScene::Build(engine::Engine&, engine::Element& sceneRoot) {
    auto canvas = SceneKit::Canvas(sceneRoot, "Canvas");
    backdrop(*canvas);
    auto& home = engine::Element::Create("HomeSceneUIHandler", canvas.get())->AddComponent<HomeSceneUIHandler>();
    home.storePageAddress = HS::StorePage;

    PlayerSummaryBuilder::Build(*canvas, home);
    // It must stay a direct child of the canvas under this exact name: the lobby looks no deeper,
    // and would add a second "play" control if it found none.
    HS::Button(canvas.get(), "play", "PLAY", {0, -175, 0}, {540, 160}, nullptr, true, 80); // LobbyPanel binds it
    HomeControlsBuilder::Build(*canvas, home);
    panels(*canvas, home);
    // Made after the panels so that it lies above them, and before the lobby, which looks it up by
    // name and falls back to the whole canvas without it.
    home.ToastPanel = engine::Element::Create("ToastPanel", canvas.get()).get();

    engine::Element::Create("HomeSceneController", canvas.get())->AddComponent<HomeSceneController>();
    FeedbackTemplates::AddGeneralFX(*engine::Element::Create("GeneralFX", canvas.get()));
    home.SinglePlayerPanel = &LobbyPanel::Build(*canvas);
}
