#include "scenes/home/FeedbackPanelBuilder.h"

#include "platform/engine/Element.h"
#include "scenes/home/HomeStyle.h"
#include "shell/HomeSceneFeedback.h"

HomeSceneFeedback& FeedbackPanelBuilder::Build(engine::Element& parent) {
    auto host = engine::Element::Create("Feedbackpanel", &parent);
    auto& panel = host->AddComponent<HomeSceneFeedback>();
    HomeStyle::ComingSoonCard(panel, "Feedback", "FEEDBACK", "Write to the Brindle Poker team\nand read their answers here.");
    return panel;
}
