/*
 * Builds a hidden host with a chest picture inside and puts the MysteryGiftAnimation on the chest,
 * filled with its frames, coins and scaling values. The animation gets the host as its Panel.
 */
#include "scenes/home/MysteryGiftPanelBuilder.h"

#include "art/SpriteNames.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "scenes/SceneKit.h"
#include "shell/MysteryGiftAnimation.h"

namespace {

constexpr int ChestFrames = 10; // six that open the lid, then the glow
constexpr int CoinCount = 12;

} // namespace

MysteryGiftAnimation& MysteryGiftPanelBuilder::Build(engine::Element& parent) {
    auto host = engine::Element::Create("MysterAnimationPanel", &parent);
    auto chest = SceneKit::Panel(host.get(), "Chest", {0, 0, 0}, {440, 440}, SceneKit::Sprite(art::ChestFrame(0), 440, 440));
    chest->GetComponent<engine::Image>()->raycastTarget = false;
    // At scale zero the chest is invisible even once the host is shown, until its scale is raised.
    chest->localScale = {0, 0, 0};
    auto& gift = chest->AddComponent<MysteryGiftAnimation>();
    gift.Panel = host.get();
    for (int f = 0; f < ChestFrames; ++f) gift.MystryGift.push_back(SceneKit::Sprite(art::ChestFrame(f), 440, 440));
    const auto coin = SceneKit::Sprite(art::Coin, 96, 96);
    // All twelve entries are copies of one sprite.
    for (int c = 0; c < CoinCount; ++c) gift.Coins.push_back(coin);
    gift.maxSpriteHeightAndWidth = 1;
    gift.ScalingRate = 0.05f;
    host->SetActive(false);
    return gift;
}
