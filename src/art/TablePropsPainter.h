#pragma once
// The things on the dealer's side of the table: the deck (a shoe of stacked card backs) and the
// dealer's chip stack (columns of chips seen from the front).
#include "art/Raster.h"

namespace art {

class TablePropsPainter {
public:
    static void paintDeck(Raster& r);
    static void paintStack(Raster& r);
};

} // namespace art
