/*
 * Paints the title picture from back to front: ribbon tails, ribbon, the two words, then the row
 * of suits. Positions and sizes are fractions of the raster's width and height, so the layout
 * stretches with the picture, and later parts cover the edges of earlier ones.
 */
#include "art/LogoPainter.h"

#include "art/Palette.h"
#include "art/SuitShape.h"

#include <algorithm>

namespace art {

void LogoPainter::paint(Raster& r, const TextMasker& masker) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    // The ribbon behind the lower word, with folded tails.
    const float ry = H * 0.66f, rh = H * 0.26f, rx = W * 0.12f, rw = W * 0.76f;
    const float tail = W * 0.08f;
    // Each tail reaches 0.6 of its width under the ribbon and hangs 0.2 of the ribbon's height
    // lower, so it must be painted first. The fifth point cuts the notch in its outer end.
    r.fill(Path().polygon({{rx - tail, ry + rh * 0.2f}, {rx + tail * 0.6f, ry + rh * 0.2f}, {rx + tail * 0.6f, ry + rh * 1.2f}, {rx - tail, ry + rh * 1.2f}, {rx - tail * 0.55f, ry + rh * 0.7f}}), palette::RedDeep.shade(-0.3f));
    r.fill(Path().polygon({{rx + rw + tail, ry + rh * 0.2f}, {rx + rw - tail * 0.6f, ry + rh * 0.2f}, {rx + rw - tail * 0.6f, ry + rh * 1.2f}, {rx + rw + tail, ry + rh * 1.2f}, {rx + rw + tail * 0.55f, ry + rh * 0.7f}}), palette::RedDeep.shade(-0.3f));
    r.shadow(Path().rect(rx, ry, rw, rh), Rgba{0, 0, 0, 0.5f}, std::max(1, static_cast<int>(H * 0.02f)), 0, H * 0.02f);
    r.fill(Path().rect(rx, ry, rw, rh), Paint::vertical(ry, ry + rh, palette::Red, palette::RedDeep));
    r.fill(Path().rect(rx, ry + rh * 0.06f, rw, rh * 0.05f).rect(rx, ry + rh * 0.89f, rw, rh * 0.05f), palette::Gold);

    // "BRINDLE" large in gold with a dark outline: the word drawn dark around itself first.
    const Paint gold = Paint::vertical(H * 0.2f, H * 0.6f, palette::GoldLight, palette::GoldDeep);
    const float big = H * 0.38f, outline = std::max(1.0f, H * 0.012f);
    for (float dx : {-outline, 0.0f, outline})
        for (float dy : {-outline, 0.0f, outline})
            if (dx != 0 || dy != 0) r.text(masker, "BRINDLE", big, true, W / 2 + dx, H * 0.42f + dy, palette::Wood.shade(-0.6f), TextAlign::Center, W * 0.9f);
    // Uses the same size and width limit as the eight dark copies, so that they show evenly around
    // it.
    r.text(masker, "BRINDLE", big, true, W / 2, H * 0.42f, gold, TextAlign::Center, W * 0.9f);
    r.text(masker, "POKER", rh * 0.62f, true, W / 2, ry + rh / 2, palette::Cream, TextAlign::Center, rw * 0.8f);
    // The four suits over the title.
    const float s = H * 0.13f;
    for (int i = 0; i < 4; ++i) {
        // Centres the four at -1.5, -0.5, 0.5 and 1.5 steps: at H = 200, s is 26 and a step is 39.
        const float x = W / 2 + (static_cast<float>(i) - 1.5f) * s * 1.5f;
        // The slightly larger copy underneath shows as a dark edge.
        r.fill(SuitShape::of(i, x, H * 0.12f, s * 1.08f), palette::GoldDeep.shade(-0.4f));
        r.fill(SuitShape::of(i, x, H * 0.12f, s), SuitShape::isRed(i) ? palette::Red : palette::Cream);
    }
}

} // namespace art
