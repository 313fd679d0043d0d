#pragma once
// The statistics panel: the profile with the weekly rank, the counters, "reset", "tasks" and
// "edit"; and the profile editor over it ("nameedit", the name field "NameInput", the picture
// choices "avatar0".."avatar4", "nopicture", "socialpicture", then "save" or "closeedit").
class HomeSceneStatistics;

namespace engine {
class Element;
}

class StatisticsPanelBuilder {
public:
    static HomeSceneStatistics& Build(engine::Element& parent, int avatarCount); // the hidden panel "StatisticsPanel"
};
