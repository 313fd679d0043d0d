#include "scenes/home/DailyTaskPanelBuilder.h"

#include "platform/engine/Element.h"
#include "scenes/home/HomeStyle.h"
#include "shell/HomeSceneDailyTask1.h"

HomeSceneDailyTask1& DailyTaskPanelBuilder::Build(engine::Element& parent) {
    auto host = engine::Element::Create("DailyTaskPanel", &parent);
    auto& panel = host->AddComponent<HomeSceneDailyTask1>();
    HomeStyle::ComingSoonCard(panel, "DailyTasks", "DAILY TASKS", "Four new tasks every day,\neach with its own chip reward.");
    return panel;
}
