#pragma once
// The window side of `brindle`: the SDL2 front end with the game's procedural art, sounds on
// the SDL2_mixer device, and off-screen screenshots of the current frame.
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class GameWindow {
public:
    static bool available();                                   // a display to open a window on
    // Why --window cannot show a window here, or empty. SDL_VIDEODRIVER=dummy or offscreen asks
    // for an invisible window on purpose (measurements), so it is no reason.
    static std::string missingDisplay();
    // Plays in the window until quit; the window's placement is kept in dataDir. Frames are
    // drawn into the window's surface unless `accelerated` asks for SDL's GPU renderer.
    static int run(engine::Engine& engine, const std::filesystem::path& dataDir, bool accelerated = false);
    // Writes the engine's current frame as a PNG (1920 x 1080); false when it cannot.
    static bool screenshot(const engine::Engine& engine, const std::string& file);
};

} // namespace app
