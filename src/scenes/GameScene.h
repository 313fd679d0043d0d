#pragma once
// "GameScene": the offline table. The felt with the dealer's and the player's card rows, the
// four bet spots with their chip lines and labels, the chip selectors along the bottom, the
// control buttons bottom-right, the player's summary top-left, the in-table statistics panel
// and the feedback service, all wired to one OfflineTable.
namespace engine {
class Element;
class Engine;
} // namespace engine

class GameScene {
public:
    static void Build(engine::Engine& engine, engine::Element& sceneRoot);
};
