#pragma once
// The home screen's timed-bonus controls in their two states: the slot-bonus plate (ready to
// collect, or counting down) and the mystery-gift chest button (ready, or locked until later).
#include "art/Raster.h"

namespace art {

class BonusPainter {
public:
    static void paintBonus(Raster& r, bool ready);
    static void paintMystery(Raster& r, bool ready);
};

} // namespace art
