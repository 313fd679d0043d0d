#include "scenes/home/RewardsPanelBuilder.h"

#include "platform/engine/Element.h"
#include "scenes/home/HomeStyle.h"
#include "shell/HomeSceneRewards.h"

HomeSceneRewards& RewardsPanelBuilder::Build(engine::Element& parent) {
    auto host = engine::Element::Create("RewardsPanel", &parent);
    auto& panel = host->AddComponent<HomeSceneRewards>();
    HomeStyle::ComingSoonCard(panel, "Rewards", "REWARDS", "Reach milestones at the tables\nand collect their rewards.");
    return panel;
}
