#pragma once
// The table's statistics panel: a "stats" control top-right that opens it, the seven counters,
// and the controls "resetstats" and "closestats".
#include "platform/engine/Vec3.h"

class GameStatsPanel;

namespace engine {
class Element;
}

class GameSceneStats {
public:
    // Builds the opening control at `button` and the hidden panel over the table.
    static GameStatsPanel& Build(engine::Element& canvas, engine::Vec3 button);
};
