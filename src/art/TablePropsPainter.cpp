/*
 * Paints the card deck and the chip stack to fit whatever raster it is given. Both are layered
 * from the bottom up, each later shape covering part of the earlier ones, and the main measures
 * are fractions of the raster's size with minimums for small pictures.
 */
#include "art/TablePropsPainter.h"

#include "art/CardPainter.h"
#include "art/Palette.h"

#include <algorithm>
#include <cmath>

namespace art {

void TablePropsPainter::paintDeck(Raster& r) {
    const int W = r.width(), H = r.height();
    // Five backs, each a little up and to the left of the one below, like a squared deck.
    const int layers = 5;
    const int step = std::max(1, std::min(W, H) / 40);
    // The backs shrink by the four offsets so that all five just fit: 200 x 280 pixels give step 5
    // and backs of 180 x 260.
    const int cw = W - step * (layers - 1), ch = H - step * (layers - 1);
    if (cw < 4 || ch < 4) {
        CardPainter::paintBack(r);
        return;
    }
    Raster back(cw, ch);
    CardPainter::paintBack(back);
    // The first back lands at (4 * step, 0) and the last, which stays fully visible, at (0, 4 *
    // step).
    for (int i = 0; i < layers; ++i) r.draw(back, step * (layers - 1 - i), step * i);
}

void TablePropsPainter::paintStack(Raster& r) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    // Four columns of chips of different heights, each chip an edge band under an oval top.
    const int columns = 4;
    const int heights[columns] = {7, 10, 8, 5};
    const float colW = W / static_cast<float>(columns);
    const float rx = colW * 0.44f, ry = rx * 0.35f, thick = std::max(2.0f, ry * 0.55f);
    for (int c = 0; c < columns; ++c) {
        const float cx = colW * (static_cast<float>(c) + 0.5f);
        const Rgba body = palette::ChipBodies[static_cast<std::size_t>(c)];
        const Rgba stripe = c == 3 ? palette::Gold : palette::Cream;
        // The centre line of the lowest oval, raised so that its lower half stays inside the
        // picture.
        float base = H - ry - 2;
        r.shadow(Path().ellipse(cx, base + thick * 0.4f, rx, ry), Rgba{0, 0, 0, 0.5f}, std::max(1, static_cast<int>(ry * 0.3f)));
        // Stops early when another chip would push the top oval past the upper edge: at 200 x 40
        // pixels every column ends at five chips.
        for (int k = 0; k < heights[c] && base - thick > ry; ++k) {
            Path side = Path().rect(cx - rx, base - thick, 2 * rx, thick).ellipse(cx, base, rx, ry);
            r.fill(side, Paint::linear({cx - rx, 0}, {cx + rx, 0}, {{0, body.shade(-0.45f)}, {0.35f, body.shade(0.1f)}, {1, body.shade(-0.5f)}}));
            // Edge stripes show as short light bars on the side.
            Path bars;
            for (float f : {-0.7f, -0.2f, 0.3f, 0.75f}) bars.rect(cx + f * rx - rx * 0.08f, base - thick * 0.85f, rx * 0.16f, thick * 0.7f);
            r.fill(bars, stripe.withAlpha(0.85f));
            base -= thick;
        }
        // Here base is the upper edge of the last chip, so only that one gets a face.
        r.fill(Path().ellipse(cx, base, rx, ry), Paint::vertical(base - ry, base + ry, body.shade(0.25f), body));
        r.fill(Path().ellipse(cx, base, rx * 0.98f, ry * 0.98f).ellipse(cx, base, rx * 0.8f, ry * 0.8f, Winding::Hole), stripe.withAlpha(0.7f));
        r.fill(Path().ellipse(cx, base, rx * 0.55f, ry * 0.55f).ellipse(cx, base, rx * 0.48f, ry * 0.48f, Winding::Hole), palette::Gold);
    }
}

} // namespace art
