#pragma once
// The reward-milestone panel of the home screen; the milestone rows go into Build.
class HomeSceneRewards;

namespace engine {
class Element;
}

class RewardsPanelBuilder {
public:
    static HomeSceneRewards& Build(engine::Element& parent); // the hidden panel "RewardsPanel" under parent
};
