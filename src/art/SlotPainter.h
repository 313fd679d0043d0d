#pragma once
// The slot-bonus machine: a red cabinet with a lit marquee, a reel window and a pull lever, in
// frames that pull the lever down and back and chase the marquee lights; and the reel strip
// behind the scrolling amounts.
#include "art/Raster.h"
#include "art/TextMask.h"

namespace art {

class SlotPainter {
public:
    static constexpr int LeverFrames = 6; // frame f shows lever position f % 6

    static void paintFrame(Raster& r, int frame, const TextMasker& masker);
    static void paintStrip(Raster& r);
};

} // namespace art
