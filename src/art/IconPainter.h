#pragma once
// The game's application icon: a red chip with an ace on it, readable from
// the 16 pixels of a menu entry to the 512 of a software centre.
#include "art/Raster.h"
#include "art/TextMask.h"

namespace art {

class IconPainter {
public:
    static void paint(Raster& r, const TextMasker& masker);
};

} // namespace art
