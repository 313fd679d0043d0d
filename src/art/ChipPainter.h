#pragma once
// Casino chips seen from above: a body coloured by denomination, white edge stripes, a dashed
// inlay ring, a gold-rimmed centre with the chip's value, and a soft sheen.
#include "art/Raster.h"
#include "art/TextMask.h"

#include <cstdint>
#include <string>

namespace art {

class ChipPainter {
public:
    // The chip of denomination 0..3 of table tableIndex, showing its value.
    static void paint(Raster& r, int tableIndex, int denomination, const TextMasker& masker);
    // A chip of body colour index 0..3 with a given label (the dealer's stack, coins).
    static void paintChip(Raster& r, float cx, float cy, float radius, int colorIndex, const std::string& label, const TextMasker& masker);
    static std::string label(std::int64_t value); // the short amount a chip carries ("50", "1K", "2.5M")
};

} // namespace art
