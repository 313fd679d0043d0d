#pragma once
// Full-screen backdrops of the menus: a lit velvet of deep red (the home screen) or felt green
// (the lobby), a faint lattice of gold diamonds, scattered suits, and a darker edge.
#include "art/Raster.h"

namespace art {

class BackdropPainter {
public:
    static void paint(Raster& r, int variant); // 0 red velvet, 1 felt green
};

} // namespace art
