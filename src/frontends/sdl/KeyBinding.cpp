/*
 * Supplies the fixed table of key shortcuts. The third column holds control names, so renaming a
 * control means changing its row here too.
 */
#include "frontends/sdl/KeyBinding.h"

namespace sdl {

// Builds a new list on each call, so a caller may change its copy freely.
std::vector<KeyBinding> KeyBinding::TableKeys() {
    return {
        {SDLK_1, "1", "chipLow", "first chip"},
        {SDLK_2, "2", "chipMid", "second chip"},
        {SDLK_3, "3", "chipHigh", "third chip"},
        {SDLK_4, "4", "chip777", "fourth chip"},
        {SDLK_a, "A", "AnteBox", "bet on the Ante"},
        {SDLK_q, "Q", "QueensUp", "bet on Queens Up"},
        {SDLK_d, "D", "Deal", "deal"},
        {SDLK_u, "U", "Undo", "undo the last chip"},
        {SDLK_f, "F", "Fold", "fold"},
        {SDLK_p, "P", "bet1", "play 1x"},
        {SDLK_t, "T", "bet3", "play 3x"},
        {SDLK_c, "C", "Clear", "clear the bets"},
        {SDLK_r, "R", "Rebet", "bet as last round"},
    };
}

} // namespace sdl
