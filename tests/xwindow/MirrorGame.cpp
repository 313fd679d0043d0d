/*
 * Runs the game's engine inside the test process with a virtual clock, so a test can let game time
 * pass by calling into it. restart() builds the state that the other methods work on, and the
 * constructor goes through it. The lookups read positions from the live engine, while the input
 * methods feed in an action first and then advance the engine.
 */
#include "MirrorGame.h"

#include "frontends/sdl/KeyboardFocus.h"
#include "frontends/sdl/Placement.h"
#include "platform/CurlHttpClient.h"
#include "platform/HttpClient.h"
#include "platform/MemoryStoredSettings.h"
#include "platform/StoredSettings.h"
#include "platform/engine/Element.h"
#include "scenes/BrindleScenes.h"
#include "support/SystemReset.h"

#include <cstring>
#include <vector>

namespace xtest {

MirrorGame::MirrorGame() { restart(); }

void MirrorGame::restart() {
    // The old engine goes first, so its teardown still runs with the settings and system state it
    // was using.
    engine_.reset();
    input_ = sdl::WindowInput{};
    testsupport::ResetSystemState();
    platform::StoredSettings::SetInstance(std::make_shared<platform::MemoryStoredSettings>());
    engine::EngineOptions options;
    options.clock = engine::EngineOptions::Clock::Virtual;
    engine_ = std::make_unique<engine::Engine>(options);
    // The same web client as the game's, so its start-up ends the same way.
    platform::HttpClient::SetInstance(std::make_shared<platform::CurlHttpClient>());
    engine_->AddFrameService([] { platform::HttpClient::instance().Poll(); });
    BrindleScenes::Register(*engine_);
    engine_->LoadScene(BrindleScenes::StartScene());
}

MirrorGame::~MirrorGame() { engine_.reset(); }

// press() finds its control through the same Reachable lookup, so both mean the same element while
// the scene has not changed in between.
std::optional<CanvasPoint> MirrorGame::control(const std::string& name) const {
    const engine::Element* top = sdl::KeyboardFocus::Reachable(*engine_, name); // as a click picks among namesakes
    for (const auto& t : sdl::KeyboardFocus::Targets(*engine_))
        if (t.element == top) return CanvasPoint{t.x, t.y};
    return std::nullopt;
}

std::optional<CanvasPoint> MirrorGame::element(const std::string& name) const {
    const engine::Element* found = nullptr;
    for (engine::Element* root : engine_->roots())
        if (root && (found = root->FindDeep(name))) break;
    if (!found) return std::nullopt;
    std::vector<const engine::Element*> chain;
    for (const engine::Element* e = found; e; e = e->parent()) chain.push_back(e);
    // Placements build from the root down, but the chain was gathered from the element upwards, so
    // it is read backwards: root, then panel, then card.
    sdl::Placement at{};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) at = at.of(**it);
    return CanvasPoint{at.x, at.y};
}

// Time advances even when nothing was pressed; false tells the caller that no reachable control
// had the name.
bool MirrorGame::press(const std::string& name, double seconds) {
    engine::Element* c = sdl::KeyboardFocus::Reachable(*engine_, name);
    if (c) engine_->input().PressControl(*c);
    engine_->Advance(seconds);
    return c != nullptr;
}

void MirrorGame::key(SDL_Keycode key, Uint16 mod, double seconds) {
    SDL_Event e;
    // SDL_Event is a union, so zeroing it gives the key fields not set below a defined value of 0.
    std::memset(&e, 0, sizeof e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    input_.handle(e, *engine_, sdl::CanvasViewport::fit(1920, 1080));
    engine_->Tick();
    input_.afterFrame(*engine_, 0);
    engine_->Advance(seconds);
    // Run again because the scene may have changed during the advance.
    input_.afterFrame(*engine_, 0);
}

std::string MirrorGame::focused() const {
    // The focus is held weakly: an element destroyed since then gives "".
    const auto f = input_.interaction().focused.lock();
    return f ? f->name : "";
}

void MirrorGame::back(double seconds) {
    engine_->input().PressBack();
    engine_->Advance(seconds);
}

} // namespace xtest
