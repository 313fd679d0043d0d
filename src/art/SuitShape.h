#pragma once
// The four suit signs as outlines (never font glyphs): spade, heart, diamond, club, in the
// card order 0..3 ("s", "h", "d", "c").
#include "art/Path.h"
#include "art/Rgba.h"

namespace art {

class SuitShape {
public:
    // A suit sign `size` pixels tall centred on (cx, cy); upside down when inverted.
    static Path of(int suit, float cx, float cy, float size, bool inverted = false);
    static bool isRed(int suit) { return suit == 1 || suit == 2; }
    static Rgba colorOf(int suit);                                  // red or ink
};

} // namespace art
