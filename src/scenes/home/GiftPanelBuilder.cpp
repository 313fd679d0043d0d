#include "scenes/home/GiftPanelBuilder.h"

#include "platform/engine/Element.h"
#include "scenes/home/HomeStyle.h"
#include "shell/HomeSceneGift.h"

HomeSceneGift& GiftPanelBuilder::Build(engine::Element& parent) {
    auto host = engine::Element::Create("GiftPanel", &parent);
    auto& panel = host->AddComponent<HomeSceneGift>();
    HomeStyle::ComingSoonCard(panel, "Gift", "GIFTS", "Send chips to your friends\nand collect the gifts they send you.");
    return panel;
}
