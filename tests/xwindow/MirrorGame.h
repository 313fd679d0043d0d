#pragma once
// The game run in this process beside the one in the window, pressed the same way, so a test
// knows where each control stands on the canvas without fixing coordinates of its own.
#include "frontends/sdl/WindowInput.h"
#include "platform/engine/Engine.h"

#include <memory>
#include <optional>
#include <string>

namespace xtest {

struct CanvasPoint {
    float x = 0, y = 0;
};

class MirrorGame {
public:
    MirrorGame();
    ~MirrorGame();
    // A new process of the game: everything class-wide reset, a fresh record, the start-up scene.
    void restart();

    engine::Engine& engine() { return *engine_; }
    // The centre of the reachable control of that name; nullopt when none is reachable now.
    std::optional<CanvasPoint> control(const std::string& name) const;
    // The centre of any element of that name, shown or not (a card slot before the deal).
    std::optional<CanvasPoint> element(const std::string& name) const;
    // Presses the control as a click would, then lets `seconds` of game time pass.
    bool press(const std::string& name, double seconds = 1);
    void back(double seconds = 1);
    // A key as the window gets it, through the window's own input, so the keyboard's focus here
    // is the window's; then `seconds` of game time.
    void key(SDL_Keycode key, Uint16 mod = KMOD_NONE, double seconds = 0.3);
    std::string focused() const; // the name of the control the keyboard's focus is on; "" when none
    void advance(double seconds) { engine_->Advance(seconds); }

private:
    std::unique_ptr<engine::Engine> engine_;
    sdl::WindowInput input_;
};

} // namespace xtest
