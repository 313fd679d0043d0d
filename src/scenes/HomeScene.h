#pragma once
// "HomeScene": the home screen with the player's summary, its controls, the lobby and every
// panel; the pieces are built in scenes/home/.
namespace engine {
class Element;
class Engine;
} // namespace engine

class HomeScene {
public:
    static void Build(engine::Engine& engine, engine::Element& sceneRoot);
};
