#include "scenes/home/MysteryGiftPanelBuilder.h"

#include "platform/engine/Element.h"
#include "scenes/home/HomeStyle.h"
#include "shell/MysteryGiftAnimation.h"

MysteryGiftAnimation& MysteryGiftPanelBuilder::Build(engine::Element& parent) {
    auto host = engine::Element::Create("MysterAnimationPanel", &parent);
    auto& panel = host->AddComponent<MysteryGiftAnimation>();
    HomeStyle::ComingSoonCard(panel, "Mystery", "MYSTERY GIFT", "Open the chest every few hours\nfor a surprise prize.");
    return panel;
}
