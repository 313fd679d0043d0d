#include "scenes/home/SpinWheelPanelBuilder.h"

#include "platform/engine/Element.h"
#include "scenes/home/HomeStyle.h"
#include "shell/SpinWheelAnimation.h"

SpinWheelAnimation& SpinWheelPanelBuilder::Build(engine::Element& parent) {
    auto host = engine::Element::Create("SpinwheelPanel", &parent);
    auto& panel = host->AddComponent<SpinWheelAnimation>();
    HomeStyle::ComingSoonCard(panel, "SpinWheel", "SPIN WHEEL", "Spin the wheel once a day\nfor up to a fortune in chips.");
    return panel;
}
