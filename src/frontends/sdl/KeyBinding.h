#pragma once
// A letter or digit key that presses a control by its name, as a click or the console's
// `press` would, whenever that control is on screen and reachable.
#include <SDL.h>

#include <string>
#include <vector>

namespace sdl {

struct KeyBinding {
    SDL_Keycode key;
    std::string keyLabel; // as the help lists it
    std::string control;  // the control's name
    std::string what;     // what it does, for the help

    // The table's keys: chips 1 to 4, the two bet spots, deal, undo, fold, play, clear, rebet.
    static std::vector<KeyBinding> TableKeys();
};

} // namespace sdl
