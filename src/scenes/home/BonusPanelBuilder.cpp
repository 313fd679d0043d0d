#include "scenes/home/BonusPanelBuilder.h"

#include "platform/engine/Element.h"
#include "scenes/home/HomeStyle.h"
#include "shell/HomeSceneBouns.h"

HomeSceneBouns& BonusPanelBuilder::Build(engine::Element& parent) {
    auto host = engine::Element::Create("BounsPanel", &parent);
    auto& panel = host->AddComponent<HomeSceneBouns>();
    HomeStyle::ComingSoonCard(panel, "Bouns", "SLOT BONUS", "Spin the slot machine every 2 hours\nfor free chips.");
    return panel;
}
