#pragma once
// The leaderboard panel of the home screen: the weekly and friends lists with their rows, the
// countdown, the player's own row, the tournament page and the detail card.
#include "platform/engine/Picture.h"

#include <vector>

class HomeSceneRank;

namespace engine {
class Element;
}

class RankPanelBuilder {
public:
    // The hidden panel "RankPanel" under parent; avatars are the built-in pictures by index.
    static HomeSceneRank& Build(engine::Element& parent, std::vector<engine::Sprite> avatars);
};
