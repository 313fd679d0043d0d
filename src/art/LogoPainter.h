#pragma once
// The game's title art: "BRINDLE POKER" in gold with a dark outline on a red ribbon, the four
// suits above it.
#include "art/Raster.h"
#include "art/TextMask.h"

namespace art {

class LogoPainter {
public:
    static void paint(Raster& r, const TextMasker& masker);
};

} // namespace art
