#pragma once
// The mystery-gift treasure chest, frame by frame as its lid opens and gold light spills out,
// and the gold coins that fly from it.
#include "art/Raster.h"

namespace art {

class ChestPainter {
public:
    static constexpr int OpeningFrames = 6; // frames 0..5 open the lid; later ones glow and sparkle

    static void paintFrame(Raster& r, int frame);
    // The chest with its lid opened by `openness` (0 shut .. 1 wide open), glowing when open.
    static void paintChest(Raster& r, float openness, bool glow);
    static void paintCoin(Raster& r);
};

} // namespace art
