#pragma once
// The daily-task panel of the home screen: its card, the row container and the row template.
class HomeSceneDailyTask1;

namespace engine {
class Element;
}

class DailyTaskPanelBuilder {
public:
    static HomeSceneDailyTask1& Build(engine::Element& parent); // the hidden panel "DailyTaskPanel" under parent
};
