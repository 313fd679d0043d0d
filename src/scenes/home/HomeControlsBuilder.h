#pragma once
// The home screen's own controls, each under its control name: the top bar (store, settings,
// exit), the left column (daily tasks, rewards, statistics, leaderboard, rules), the timed
// bonuses on the right (slot bonus with its countdown, spin wheel, mystery gift, video) and the
// bottom bar (invite, gifts with their badge, social login, feedback) with the chip count.
class HomeSceneUIHandler;

namespace engine {
class Element;
}

class HomeControlsBuilder {
public:
    static void Build(engine::Element& canvas, HomeSceneUIHandler& home);
};
