#pragma once
// Keeps every SDL test off the display and the sound card: the dummy drivers, set before SDL
// starts, and one SDL runtime for the whole test program.
#include <cstdlib>

namespace sdltest {

inline void useDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

} // namespace sdltest
