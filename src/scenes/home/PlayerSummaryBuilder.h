#pragma once
// The player's card at the top left of the home screen: picture, name, level with its progress
// bar, and balance.
class HomeSceneUIHandler;

namespace engine {
class Element;
}

class PlayerSummaryBuilder {
public:
    static constexpr int AvatarCount = 5;
    static void Build(engine::Element& canvas, HomeSceneUIHandler& home);
};
