#include "art/IconPainter.h"

#include "art/CardPainter.h"
#include "art/ChipPainter.h"

#include <algorithm>

namespace art {

void IconPainter::paint(Raster& r, const TextMasker& masker) {
    const float side = static_cast<float>(std::min(r.width(), r.height()));
    const float cx = static_cast<float>(r.width()) / 2, cy = static_cast<float>(r.height()) / 2;
    ChipPainter::paintChip(r, cx, cy, side * 0.48f, 0, "", masker);
    // Below 32 pixels the card's corner indices would be mush: the chip alone reads better.
    if (side < 32) return;
    const int cardH = static_cast<int>(side * 0.62f), cardW = cardH * 5 / 7;
    Raster card(cardW, cardH);
    CardPainter::paint(card, 51, masker); // the ace of clubs
    r.draw(card, static_cast<int>(cx) - cardW / 2, static_cast<int>(cy) - cardH / 2);
}

} // namespace art
