#pragma once
// "HomeScene": the home screen. For now the player summary, the registration retry loop, the
// feedback service and the way to the table.
namespace engine {
class Element;
class Engine;
} // namespace engine

class HomeScene {
public:
    static void Build(engine::Engine& engine, engine::Element& sceneRoot);
};
