#pragma once
// The leaderboard panel of the home screen; the weekly and friends lists go into Build.
class HomeSceneRank;

namespace engine {
class Element;
}

class RankPanelBuilder {
public:
    static HomeSceneRank& Build(engine::Element& parent); // the hidden panel "RankPanel" under parent
};
