#include "scenes/home/RankPanelBuilder.h"

#include "platform/engine/Element.h"
#include "scenes/home/HomeStyle.h"
#include "shell/HomeSceneRank.h"

HomeSceneRank& RankPanelBuilder::Build(engine::Element& parent) {
    auto host = engine::Element::Create("RankPanel", &parent);
    auto& panel = host->AddComponent<HomeSceneRank>();
    HomeStyle::ComingSoonCard(panel, "Rank", "LEADERBOARD", "See where you stand this week,\namong everyone and among your friends.");
    return panel;
}
