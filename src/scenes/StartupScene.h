#pragma once
// The start-up scene: the loading screen, and the root object that loads the player's record,
// registers a new player and moves on to "HomeScene", with the web client kept beside it; and the
// live-server client, idle.
namespace engine {
class Element;
class Engine;
} // namespace engine

class StartupScene {
public:
    static void Build(engine::Engine& engine, engine::Element& sceneRoot);
};
