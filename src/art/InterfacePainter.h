#pragma once
// The pieces of the interface: framed panels, button faces, switches, list rows, leaderboard
// medals and the plain white rectangle and disc that scenes tint.
#include "art/Raster.h"
#include "art/TextMask.h"

namespace art {

class InterfacePainter {
public:
    static void paintPanel(Raster& r);
    static void paintButton(Raster& r, bool gold);
    static void paintSwitch(Raster& r, bool on);
    static void paintRing(Raster& r); // a glowing gold ring that fits inside the picture
    static void paintRow(Raster& r, int variant);
    static void paintMedal(Raster& r, int place, const TextMasker& masker);
    // A rounded corner radius that suits a rectangle of this size.
    static float cornerFor(float w, float h);
};

} // namespace art
