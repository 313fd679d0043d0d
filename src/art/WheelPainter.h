#pragma once
// The spin wheel: twelve segments centred at i x 30 degrees from twelve o'clock (so the label
// of segment i, which the scene places at that angle, sits in the middle of its segment), a
// gold rim with bulbs at the dividers and a jewelled hub; and the pointer above it.
#include "art/Raster.h"

namespace art {

class WheelPainter {
public:
    static constexpr int Segments = 12;

    static void paintWheel(Raster& r);
    static void paintPointer(Raster& r);
};

} // namespace art
