#pragma once
// A small scene built from the engine's parts, shown until the game's own scenes exist:
//   Canvas/Title, Canvas/Counter, Canvas/SpinResult, Canvas/Greeting, Canvas/Status (texts)
//   Canvas/press, Canvas/spin, Canvas/quit (buttons, each with a Label)
//   Canvas/NameInput (input field, with Text and Placeholder labels)
namespace engine {
class Element;
class Engine;
} // namespace engine

namespace app {

class DemoScene {
public:
    static constexpr const char* Name = "DemoScene";
    static void Build(engine::Engine& engine, engine::Element& sceneRoot);
};

} // namespace app
