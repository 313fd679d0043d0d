#pragma once
// What the window tests that play the whole game share: a new start run on to the home screen,
// and a key press as SDL delivers it.
#include "platform/HttpClient.h"
#include "platform/engine/Engine.h"
#include "scenes/BrindleScenes.h"

#include <SDL.h>

#include <cstring>
#include <memory>

namespace sdltest {

// A new start of the game on a virtual clock, its frames polling the web client as the window's
// loop does, run on past the start scene. The caller resets the system state before it.
inline std::unique_ptr<engine::Engine> StartAtHome() {
    engine::EngineOptions options;
    options.clock = engine::EngineOptions::Clock::Virtual;
    auto engine = std::make_unique<engine::Engine>(options);
    engine->AddFrameService([] { platform::HttpClient::instance().Poll(); });
    BrindleScenes::Register(*engine);
    engine->LoadScene(BrindleScenes::StartScene());
    engine->Advance(4.5);
    return engine;
}

inline SDL_Event keyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

} // namespace sdltest
