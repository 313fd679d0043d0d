#pragma once
// Every scene of the game, registered with an engine by name.
namespace engine {
class Engine;
}

class BrindleScenes {
public:
    static void Register(engine::Engine& engine); // the start-up scene, "HomeScene" and "GameScene"
    static const char* StartScene();               // the scene the application opens with
};
