/*
 * Paints a treasure chest at a given degree of opening, and a separate coin. The chest is layered
 * from back to front: ground shadow, dark inside, gold and glow, then the body and the lid over
 * them, so the front wall hides the lower part of the contents. Frame numbers are turned into a
 * degree of opening and a glow flag, and go through the same routine that other painters can call
 * directly.
 */
#include "art/ChestPainter.h"

#include "art/Palette.h"

#include <algorithm>
#include <cmath>

namespace art {

void ChestPainter::paintChest(Raster& r, float openness, bool glow) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    // The body fills 0.56 to 0.92 of the height; its top edge, by, is the line from which lid,
    // contents and lock are placed.
    const float bw = W * 0.78f, bh = H * 0.36f, bx = (W - bw) / 2, by = H * 0.56f;
    const Rgba wood = palette::WoodLight, dark = palette::Wood.shade(-0.3f);
    const float band = bw * 0.07f;
    openness = std::clamp(openness, 0.0f, 1.0f);
    r.shadow(Path().ellipse(W / 2, by + bh, bw * 0.55f, bh * 0.14f), Rgba{0, 0, 0, 0.5f}, std::max(1, static_cast<int>(bh * 0.08f)));
    // A shut chest skips this whole block, so glow has no effect at openness 0.
    if (openness > 0) {
        // The inside of the open chest: dark, then heaped gold lit from within.
        r.fill(Path().roundedRect(bx + band * 0.4f, by - bh * 0.2f * openness, bw - band * 0.8f, bh * 0.4f, bh * 0.08f), dark.shade(-0.3f));
        Path heap;
        // Seven overlapping coins spread evenly from 16 to about 84 percent of the width. Odd ones
        // rise to 60 percent of the others' lift, which gives the heap an uneven top.
        for (int i = 0; i < 7; ++i)
            heap.circle(bx + bw * (0.16f + 0.113f * static_cast<float>(i)), by - bh * 0.02f - bh * 0.12f * openness * (i % 2 == 0 ? 1.0f : 0.6f), bw * 0.085f);
        r.fill(heap, Paint::vertical(by - bh * 0.3f, by + bh * 0.1f, palette::GoldLight, palette::GoldDeep));
        if (glow) {
            r.fill(Path().ellipse(W / 2, by - bh * 0.25f, bw * 0.55f, bh * 0.9f),
                   Paint::radial({W / 2, by - bh * 0.1f}, bw * 0.55f, {{0, palette::GoldLight.withAlpha(0.85f)}, {1, palette::GoldLight.withAlpha(0)}}));
            Path sparks;
            for (int i = 0; i < 5; ++i) {
                // Angles run from -70 to 70 degrees in steps of 35.
                const float a = -70.0f + 35.0f * static_cast<float>(i);
                const Point p = polar(W / 2, by - bh * 0.1f, bw * 0.42f, a);
                sparks.star(p.x, p.y, bw * 0.05f, bw * 0.015f, 4);
            }
            r.fill(sparks, Rgba{1, 1, 1, 0.95f});
        }
    }
    // The body.
    Path body = Path().roundedRect(bx, by, bw, bh, bh * 0.08f);
    r.fill(body, Paint::vertical(by, by + bh, wood, dark));
    r.grain(body, 0.06f, 5);
    Path bands = Path().rect(bx + bw * 0.12f, by, band, bh).rect(bx + bw * 0.88f - band, by, band, bh).rect(bx, by + bh * 0.86f, bw, bh * 0.07f);
    r.fill(bands, Paint::vertical(by, by + bh, palette::GoldLight, palette::GoldDeep));
    // The lid: a curved top that tips back and shrinks from view as it opens.
    const float lidH = bh * 0.62f * (1 - 0.75f * openness);
    const float lidY = by - lidH - bh * 0.5f * openness;
    Path lid;
    // The control points lie above lidY so that the curve itself peaks right at lidY: a cubic's
    // middle weighs its ends 1 and its controls 3, and (2 * 0.45 - 6 * 0.15) / 8 is 0.
    lid.moveTo(bx, by - bh * 0.5f * openness).lineTo(bx, lidY + lidH * 0.45f).cubicTo(bx, lidY - lidH * 0.15f, bx + bw, lidY - lidH * 0.15f, bx + bw, lidY + lidH * 0.45f)
        .lineTo(bx + bw, by - bh * 0.5f * openness).close();
    // Past halfway the lid switches to the dark wood, as its shaded inner side comes into view.
    r.fill(lid, Paint::vertical(lidY, by, openness > 0.5f ? dark : wood.shade(0.15f), openness > 0.5f ? dark.shade(-0.3f) : wood));
    Path lidBands = Path().rect(bx + bw * 0.12f, lidY, band, by - lidY - bh * 0.5f * openness).rect(bx + bw * 0.88f - band, lidY, band, by - lidY - bh * 0.5f * openness);
    r.fill(lidBands, Paint::vertical(lidY, by, palette::GoldLight, palette::GoldDeep));
    // The lock plate.
    if (openness < 0.3f) {
        const float lw = bw * 0.16f, lh = bh * 0.42f;
        r.fill(Path().roundedRect(W / 2 - lw / 2, by - lh * 0.3f, lw, lh, lw * 0.2f), Paint::vertical(by - lh, by + lh, palette::GoldLight, palette::GoldDeep));
        r.fill(Path().circle(W / 2, by + lh * 0.15f, lw * 0.14f).rect(W / 2 - lw * 0.05f, by + lh * 0.15f, lw * 0.1f, lh * 0.3f), palette::Wood.shade(-0.5f));
    }
}

void ChestPainter::paintFrame(Raster& r, int frame) {
    // Frame 3 gives 3 / 5 = 0.6, and frames from 5 on stay fully open; a negative frame counts as
    // shut.
    const float open = std::clamp(static_cast<float>(frame) / static_cast<float>(OpeningFrames - 1), 0.0f, 1.0f);
    paintChest(r, open, frame >= 3);
}

void ChestPainter::paintCoin(Raster& r) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const float R = std::min(W, H) / 2 * 0.94f, cx = W / 2, cy = H / 2;
    // A darker disc set 4 percent lower shows as a sliver under the coin and gives it thickness. R
    // leaves room for it: 0.94 * 1.04 is about 0.98 of the half size.
    r.fill(Path().circle(cx, cy + R * 0.04f, R), palette::GoldDeep.shade(-0.3f));
    r.fill(Path().circle(cx, cy, R), Paint::radial({cx - R * 0.35f, cy - R * 0.4f}, R * 1.6f, {{0, palette::GoldLight}, {0.55f, palette::Gold}, {1, palette::GoldDeep}}));
    r.fill(Path().ring(cx, cy, R * 0.8f, R * 0.7f), palette::GoldDeep.withAlpha(0.8f));
    r.fill(Path().star(cx, cy, R * 0.5f, R * 0.22f, 5), palette::GoldLight);
}

} // namespace art
