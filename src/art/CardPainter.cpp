/*
 * Paints a playing card face or back into a raster, with sizes derived from one card rectangle so
 * that the parts scale together. A face index is split into rank and suit; the stock goes down
 * first, then the two corner indices, and then one of three middles: a framed court panel, a
 * single large ace, or a set of pips. Indices outside the deck go to the back, which lays its own
 * stock, a computed lattice and an emblem. The helpers share no state and pass the rectangle
 * along.
 */
#include "art/CardPainter.h"

#include "art/Palette.h"
#include "art/SuitShape.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace art {
namespace {

// Card rectangle in raster pixels; radius is that of its rounded corners.
struct CardBox {
    float x, y, w, h, radius;
};

// The card inside its picture, leaving room for the shadow.
CardBox cardBox(const Raster& r) {
    // The margins are uneven because the shadow falls right and down: 0.6m left and 0.4m above,
    // but 1.2m on the other two sides. At 100 by 140, m is 3 and the card is 94.6 by 135.2 at
    // (1.8, 1.2).
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const float m = std::max(1.0f, std::min(W, H) * 0.03f);
    CardBox b{m * 0.6f, m * 0.4f, W - m * 1.8f, H - m * 1.6f, 0};
    b.radius = b.w * 0.085f;
    return b;
}

// The shadow has to precede the opaque body, which hides the part beneath the card; the thin frame
// then keeps the pale edge visible on a light background.
void stock(Raster& r, const CardBox& b) {
    Path body = Path().roundedRect(b.x, b.y, b.w, b.h, b.radius);
    r.shadow(body, Rgba{0, 0, 0, 0.45f}, std::max(1, static_cast<int>(b.w * 0.02f)), b.w * 0.012f, b.w * 0.02f);
    r.fill(body, Paint::vertical(b.y, b.y + b.h, palette::Ivory, palette::Ivory.mix(palette::IvoryShade, 0.6f)));
    r.fill(Path().roundedFrame(b.x, b.y, b.w, b.h, b.radius, std::max(1.0f, b.w * 0.012f)), Rgba{0.35f, 0.33f, 0.3f, 0.55f});
}

// Pip positions as (column -1/0/1, row 0..1 from the top) for ranks 2..10.
std::vector<std::pair<float, float>> pips(int rank) {
    using P = std::pair<float, float>;
    std::vector<P> side;
    switch (rank) {
    case 2: return {P{0, 0}, P{0, 1}};
    case 3: return {P{0, 0}, P{0, 0.5f}, P{0, 1}};
    case 4: return {P{-1, 0}, P{1, 0}, P{-1, 1}, P{1, 1}};
    case 5: return {P{-1, 0}, P{1, 0}, P{0, 0.5f}, P{-1, 1}, P{1, 1}};
    case 6: return {P{-1, 0}, P{1, 0}, P{-1, 0.5f}, P{1, 0.5f}, P{-1, 1}, P{1, 1}};
    case 7: return {P{-1, 0}, P{1, 0}, P{0, 0.25f}, P{-1, 0.5f}, P{1, 0.5f}, P{-1, 1}, P{1, 1}};
    case 8: return {P{-1, 0}, P{1, 0}, P{0, 0.25f}, P{-1, 0.5f}, P{1, 0.5f}, P{0, 0.75f}, P{-1, 1}, P{1, 1}};
    // Four rows of pairs make eight, and the odd pip sits in the exact middle, between the second
    // and third rows.
    case 9: {
        std::vector<P> p;
        for (float row : {0.0f, 1 / 3.0f, 2 / 3.0f, 1.0f}) p.insert(p.end(), {P{-1, row}, P{1, row}});
        p.push_back({0, 0.5f});
        return p;
    }
    // Serves rank 10, the one value paint sends here beyond the cases above. The two centre pips
    // sit halfway between the outer pairs of rows: 1/6 lies between 0 and 1/3, and 5/6 between 2/3
    // and 1.
    default: {
        std::vector<P> p;
        for (float row : {0.0f, 1 / 3.0f, 2 / 3.0f, 1.0f}) p.insert(p.end(), {P{-1, row}, P{1, row}});
        p.insert(p.end(), {P{0, 1 / 6.0f}, P{0, 5 / 6.0f}});
        return p;
    }
    }
}

// The rank over a small suit, for the top-left corner (the bottom-right is the same turned).
Raster cornerIndex(int rank, int suit, const CardBox& b, const TextMasker& masker) {
    // Built as a separate small raster so that paint can stamp the same picture twice, once
    // turned. The minimum sizes keep it from collapsing to nothing on tiny cards.
    const int cw = std::max(4, static_cast<int>(b.w * 0.2f)), ch = std::max(8, static_cast<int>(b.h * 0.27f));
    Raster idx(cw, ch);
    const Rgba ink = SuitShape::colorOf(suit);
    // The two-digit 10 is set smaller than the other ranks, and the width limit below holds it
    // within the raster as well.
    const float textH = b.w * (rank == 10 ? 0.19f : 0.22f);
    const float rankCy = b.w * 0.13f;
    idx.text(masker, CardPainter::rankText(rank), textH, true, static_cast<float>(cw) / 2, rankCy, ink, TextAlign::Center,
             static_cast<float>(cw) - 1);
    idx.fill(SuitShape::of(suit, static_cast<float>(cw) / 2, rankCy + b.w * 0.2f, b.w * 0.15f), ink);
    return idx;
}

// Expects rank 11 to 13, which paint checks before calling. The panel takes the middle 51 percent
// of the card's width and 70 percent of its height, leaving the sides to the corner indices.
// Positions inside it are fractions of the panel, not of the card.
void court(Raster& r, const CardBox& b, int rank, int suit, const TextMasker& masker) {
    const Rgba ink = SuitShape::colorOf(suit);
    const float fx = b.x + b.w * 0.245f, fy = b.y + b.h * 0.15f, fw = b.w * 0.51f, fh = b.h * 0.7f;
    const float t = std::max(1.0f, b.w * 0.015f);
    const Rgba tintA = SuitShape::isRed(suit) ? Rgba::hex(0xFBE3D6) : Rgba::hex(0xE2E8F2);
    r.fill(Path().roundedRect(fx, fy, fw, fh, b.w * 0.04f), Paint::vertical(fy, fy + fh, tintA, palette::Ivory));
    r.fill(Path().roundedFrame(fx, fy, fw, fh, b.w * 0.04f, t * 1.6f), palette::Gold);
    // The inner line is inset by three line widths on each side, so the size shrinks by six to
    // stay centred.
    r.fill(Path().roundedFrame(fx + t * 3, fy + t * 3, fw - t * 6, fh - t * 6, b.w * 0.03f, t * 0.8f), ink.withAlpha(0.7f));
    const float cx = fx + fw / 2;
    // A crown (king), a tiara (queen) or a plume (jack) over the letter.
    const float top = fy + fh * 0.2f, s = fw * 0.32f;
    Path hat;
    if (rank == 13) {
        hat.moveTo(cx - s, top + s * 0.55f).lineTo(cx - s, top - s * 0.1f).lineTo(cx - s * 0.5f, top + s * 0.25f)
            .lineTo(cx, top - s * 0.35f).lineTo(cx + s * 0.5f, top + s * 0.25f).lineTo(cx + s, top - s * 0.1f)
            .lineTo(cx + s, top + s * 0.55f).close();
        // The balls sit slightly above the crown's three tips and join the same path, so one
        // gradient runs through crown and balls together.
        for (float dx : {-1.0f, 0.0f, 1.0f}) hat.circle(cx + dx * s * (dx == 0 ? 1 : 1), top + (dx == 0 ? -s * 0.42f : -s * 0.16f), s * 0.1f);
    } else if (rank == 12) {
        hat.moveTo(cx - s * 0.9f, top + s * 0.5f).quadTo(cx, top - s * 0.6f, cx + s * 0.9f, top + s * 0.5f)
            .quadTo(cx, top + s * 0.15f, cx - s * 0.9f, top + s * 0.5f).close();
        hat.circle(cx, top - s * 0.12f, s * 0.14f);
    } else {
        // Reached for the jack: a tapering cap first, then the feather as a second closed outline
        // in the same path.
        hat.moveTo(cx - s * 0.7f, top + s * 0.5f).lineTo(cx + s * 0.7f, top + s * 0.5f).lineTo(cx + s * 0.55f, top).lineTo(cx - s * 0.55f, top).close();
        hat.moveTo(cx + s * 0.3f, top + s * 0.05f).quadTo(cx + s * 1.1f, top - s * 0.5f, cx + s * 0.55f, top - s * 0.75f)
            .quadTo(cx + s * 0.55f, top - s * 0.3f, cx + s * 0.1f, top + s * 0.05f).close();
    }
    r.fill(hat, Paint::vertical(top - s * 0.6f, top + s * 0.6f, palette::GoldLight, palette::GoldDeep));
    r.text(masker, CardPainter::rankText(rank), fh * 0.36f, true, cx, fy + fh * 0.56f, ink, TextAlign::Center, fw * 0.8f);
    r.fill(SuitShape::of(suit, fx + fw * 0.2f, fy + fh * 0.86f, fw * 0.2f), ink);
    r.fill(SuitShape::of(suit, fx + fw * 0.8f, fy + fh * 0.86f, fw * 0.2f), ink);
}

} // namespace

// Ranks outside the range are clamped, not rejected: 1 reads "2" and 20 reads "A". The returned
// pointer refers to a static string, so the caller must not free it.
const char* CardPainter::rankText(int rank) {
    static const char* const names[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    return names[std::clamp(rank, 2, 14) - 2];
}

void CardPainter::paint(Raster& r, int faceIndex, const TextMasker& masker) {
    // Negative indices give the back too, so a caller can use -1 for a face-down card.
    if (faceIndex < 0 || faceIndex >= 52) {
        paintBack(r);
        return;
    }
    // The rank runs fastest: 24 gives 24 % 13 + 2 = 13 and suit 1, a king, while 51 gives rank 14
    // and suit 3, the last ace.
    const int rank = faceIndex % 13 + 2, suit = faceIndex / 13;
    const CardBox b = cardBox(r);
    stock(r, b);
    const Rgba ink = SuitShape::colorOf(suit);

    Raster idx = cornerIndex(rank, suit, b, masker);
    const int ix = static_cast<int>(b.x + b.w * 0.02f), iy = static_cast<int>(b.y + b.w * 0.03f);
    r.draw(idx, ix, iy);
    // The same whole-pixel inset is measured back from the opposite corner, so both indices sit
    // equally far in. On a 100 by 140 picture the first lands at (3, 4) and the turned one at (76,
    // 97).
    r.draw(idx, static_cast<int>(b.x + b.w) - idx.width() - (ix - static_cast<int>(b.x)),
           static_cast<int>(b.y + b.h) - idx.height() - (iy - static_cast<int>(b.y)), true);

    if (rank >= 11 && rank <= 13) {
        court(r, b, rank, suit, masker);
        return;
    }
    if (rank == 14) {
        // Suit 0 gets a bigger ace and a gold ring around it; the other three are plain.
        r.fill(SuitShape::of(suit, b.x + b.w / 2, b.y + b.h / 2, b.w * (suit == 0 ? 0.5f : 0.42f)), ink);
        if (suit == 0) r.fill(Path().ring(b.x + b.w / 2, b.y + b.h / 2, b.w * 0.34f, b.w * 0.325f), palette::Gold.withAlpha(0.8f));
        return;
    }
    // The pips sit in a box between the corner indices; those in the lower half stand on their heads.
    const float px0 = b.x + b.w * 0.31f, px1 = b.x + b.w * 0.69f;
    // Rows map onto 21.5 to 78.5 percent of the card's height, so row 0.75 lands at 64.25 percent.
    const float py0 = b.y + b.h * 0.215f, py1 = b.y + b.h * 0.785f;
    // Ranks 9 and 10 have four rows of pairs instead of at most three, so their pips are smaller
    // to keep them apart.
    const float size = b.w * (rank >= 9 ? 0.17f : 0.19f);
    Path all;
    for (auto [col, row] : pips(rank)) {
        const float x = col < 0 ? px0 : col > 0 ? px1 : (px0 + px1) / 2;
        const float y = py0 + (py1 - py0) * row;
        // The test is strict, so a pip on the middle row stays upright.
        all.add(SuitShape::of(suit, x, y, size, row > 0.5f));
    }
    r.fill(all, ink);
}

void CardPainter::paintBack(Raster& r) {
    const CardBox b = cardBox(r);
    Path body = Path().roundedRect(b.x, b.y, b.w, b.h, b.radius);
    r.shadow(body, Rgba{0, 0, 0, 0.45f}, std::max(1, static_cast<int>(b.w * 0.02f)), b.w * 0.012f, b.w * 0.02f);
    r.fill(body, palette::Ivory);
    const float m = b.w * 0.07f;
    const float ix = b.x + m, iy = b.y + m, iw = b.w - 2 * m, ih = b.h - 2 * m;
    const float cell = std::max(3.0f, b.w * 0.09f), line = std::max(0.8f, b.w * 0.012f);
    const Rgba base = palette::RedDeep, light = palette::Red;
    // A lattice of thin gold diagonals over a red that glows towards the middle.
    Paint lattice = Paint::shader([=](float x, float y) {
        const float u = (x - ix) + (y - iy), v = (x - ix) - (y - iy);
        auto dist = [&](float t) {
            // The second fmod brings negative values into range, which v needs right of the
            // top-left corner's diagonal or below it. With a cell of 8, t = -3 gives -3, then 5,
            // and the nearest line is 3 away.
            const float f = std::fmod(std::fmod(t, cell) + cell, cell);
            return std::min(f, cell - f);
        };
        const float d = std::min(dist(u), dist(v));
        // Full gold up to half a unit inside the line width, none half a unit beyond it; the ramp
        // between smooths the edges.
        const float k = std::clamp(line - d + 0.5f, 0.0f, 1.0f);
        const float cx = ix + iw / 2, cy = iy + ih / 2;
        // The glow reaches zero at 0.625 of the panel's size from its centre, so the corners, at
        // about 0.71, stay in the base red.
        const float glow = std::clamp(1 - std::hypot((x - cx) / iw, (y - cy) / ih) * 1.6f, 0.0f, 1.0f);
        return base.mix(light, glow * 0.8f).mix(palette::Gold, k * 0.55f);
    });
    r.fill(Path().roundedRect(ix, iy, iw, ih, b.radius * 0.6f), lattice);
    r.fill(Path().roundedFrame(ix, iy, iw, ih, b.radius * 0.6f, std::max(1.0f, b.w * 0.02f)), palette::Gold);
    // The emblem: an ivory oval with a gold ring and a spade.
    const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    r.fill(Path().ellipse(cx, cy, b.w * 0.24f, b.w * 0.3f), palette::RedDeep);
    r.fill(Path().ellipse(cx, cy, b.w * 0.2f, b.w * 0.26f), palette::Ivory);
    // The second ellipse is a hole, so the fill is a band. It ends at 0.215 of the width while the
    // ivory starts at 0.2, which leaves a thin red line between them.
    r.fill(Path().ellipse(cx, cy, b.w * 0.24f, b.w * 0.3f).ellipse(cx, cy, b.w * 0.215f, b.w * 0.275f, Winding::Hole), palette::Gold);
    r.fill(SuitShape::of(0, cx, cy, b.w * 0.26f), palette::RedDeep);
}

} // namespace art
