#pragma once
// Playing cards: the 52 faces (corner indices with rank and suit, pips laid out as on a real
// deck, framed court cards, a large ace) and the card back, on ivory stock with rounded
// corners and a soft shadow.
#include "art/Raster.h"
#include "art/TextMask.h"

namespace art {

class CardPainter {
public:
    // Face index 0..51 = (rank - 2) + 13 * suit; 52 or more paints the back.
    static void paint(Raster& r, int faceIndex, const TextMasker& masker);
    static void paintBack(Raster& r);
    static const char* rankText(int rank); // "2".."10", "J", "Q", "K", "A" for ranks 2..14
};

} // namespace art
