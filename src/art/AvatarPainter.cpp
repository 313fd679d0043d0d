/*
 * Draws one of five head-and-shoulders portraits inside a round medallion. The look comes from a
 * fixed table by index, the bust is built up back to front in a scratch raster as large as the
 * target, and the scratch is cut to the disc before it is drawn onto the caller's raster. The gold
 * rim goes straight onto the target last, so it covers the cut edge. Nothing is kept between
 * calls.
 */
#include "art/AvatarPainter.h"

#include "art/Palette.h"

#include <algorithm>
#include <array>

namespace art {
namespace {

struct Look {
    Rgba background, skin, hair, clothes;
    int hairStyle; // 0 short, 1 long, 2 bun, 3 bald with beard, 4 cap
};

// The entry count must match the 5 in paint's modulus, which is the bounds check for this table.
constexpr std::array<Look, 5> Looks{{
    {palette::Blue, Rgba::hex(0xF1C7A5), Rgba::hex(0x3B2417), Rgba::hex(0x23324F), 0},
    {palette::Purple, Rgba::hex(0xE8B48F), Rgba::hex(0xA0522D), Rgba::hex(0x8E1B3C), 1},
    {palette::Teal, Rgba::hex(0x8D5A3B), Rgba::hex(0x1C1410), Rgba::hex(0xC98A1B), 2},
    {palette::RedDeep, Rgba::hex(0xD9A27E), Rgba::hex(0x5E5E5E), Rgba::hex(0x1F4D2E), 3},
    {palette::Orange, Rgba::hex(0xC68863), Rgba::hex(0x2A1C12), Rgba::hex(0x264E86), 4},
}};

} // namespace

void AvatarPainter::paint(Raster& out, int avatarIndex) {
    Raster r(out.width(), out.height());
    // The remainder is taken twice so that negative indices wrap too: -1 gives -1, then 4, and
    // stays 4, while 7 gives 2.
    const Look& look = Looks[static_cast<std::size_t>(((avatarIndex % 5) + 5) % 5)];
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const float R = std::min(W, H) / 2 * 0.97f, cx = W / 2, cy = H / 2;
    // Offsets below are hundredths of the radius, so the figure keeps its proportions at different
    // sizes; the shorter side sets the radius.
    const float s = R / 100.0f; // drawn on a 200-unit medallion
    Path disc = Path().circle(cx, cy, R);
    r.fill(disc, Paint::radial({cx, cy - R * 0.3f}, R * 1.3f, {{0, look.background.shade(0.3f)}, {1, look.background.shade(-0.4f)}}));

    // The bust is painted whole and clipped to the medallion at the end.
    const float headY = cy - 12 * s, headR = 34 * s;
    // Shoulders and clothing.
    Path body;
    // The lower corners lie 70 across and 96 down from the centre, about 119 units away, so they
    // stick out of the 100-unit disc and rely on the final clip.
    body.moveTo(cx - 70 * s, cy + 96 * s).cubicTo(cx - 70 * s, cy + 40 * s, cx - 40 * s, cy + 30 * s, cx, cy + 30 * s)
        .cubicTo(cx + 40 * s, cy + 30 * s, cx + 70 * s, cy + 40 * s, cx + 70 * s, cy + 96 * s).close();
    // Has to come before the body, which then hides its lower part. The sides stay visible because
    // it is 80 units wide against a head of about 63.
    if (look.hairStyle == 1) { // long hair falls behind the shoulders
        r.fill(Path().roundedRect(cx - 40 * s, headY - 10 * s, 80 * s, 80 * s, 30 * s), look.hair);
    }
    r.fill(body, Paint::vertical(cy + 30 * s, cy + 96 * s, look.clothes.shade(0.15f), look.clothes.shade(-0.3f)));
    r.fill(Path().polygon({{cx - 12 * s, cy + 30 * s}, {cx + 12 * s, cy + 30 * s}, {cx, cy + 52 * s}}), look.skin.shade(-0.1f));
    // Runs from 13 to 33 units below the centre: the head, painted next, covers the top, and the
    // foot overlaps the collar by 3 units so no gap shows.
    r.fill(Path().rect(cx - 11 * s, headY + 25 * s, 22 * s, 20 * s), look.skin.shade(-0.12f)); // neck
    r.fill(Path().ellipse(cx, headY, headR * 0.92f, headR), Paint::radial({cx - 8 * s, headY - 10 * s}, headR * 1.4f,
                                                                         {{0, look.skin.shade(0.12f)}, {1, look.skin.shade(-0.15f)}}));
    switch (look.hairStyle) {
    case 0:
        r.fill(Path().moveTo(cx - 33 * s, headY - 2 * s).cubicTo(cx - 36 * s, headY - 40 * s, cx + 36 * s, headY - 44 * s, cx + 33 * s, headY - 2 * s)
                   .cubicTo(cx + 20 * s, headY - 22 * s, cx - 10 * s, headY - 18 * s, cx - 33 * s, headY - 2 * s).close(), look.hair);
        break;
    case 1:
        r.fill(Path().moveTo(cx - 35 * s, headY + 20 * s).cubicTo(cx - 42 * s, headY - 46 * s, cx + 42 * s, headY - 46 * s, cx + 35 * s, headY + 20 * s)
                   .cubicTo(cx + 26 * s, headY - 20 * s, cx - 26 * s, headY - 20 * s, cx - 35 * s, headY + 20 * s).close(), look.hair);
        break;
    case 2:
        r.fill(Path().circle(cx, headY - 40 * s, 15 * s), look.hair);
        r.fill(Path().moveTo(cx - 33 * s, headY).cubicTo(cx - 34 * s, headY - 42 * s, cx + 34 * s, headY - 42 * s, cx + 33 * s, headY)
                   .cubicTo(cx + 18 * s, headY - 24 * s, cx - 18 * s, headY - 24 * s, cx - 33 * s, headY).close(), look.hair);
        break;
    case 3:
        // The beard is laid down before the mouth, which it would otherwise bury.
        r.fill(Path().moveTo(cx - 30 * s, headY + 6 * s).cubicTo(cx - 28 * s, headY + 48 * s, cx + 28 * s, headY + 48 * s, cx + 30 * s, headY + 6 * s)
                   .cubicTo(cx + 16 * s, headY + 22 * s, cx - 16 * s, headY + 22 * s, cx - 30 * s, headY + 6 * s).close(), look.hair);
        r.fill(Path().ellipse(cx - 31 * s, headY - 4 * s, 5 * s, 10 * s).ellipse(cx + 31 * s, headY - 4 * s, 5 * s, 10 * s), look.hair);
        break;
    default:
        r.fill(Path().moveTo(cx - 35 * s, headY - 8 * s).cubicTo(cx - 35 * s, headY - 48 * s, cx + 35 * s, headY - 48 * s, cx + 35 * s, headY - 8 * s).close(),
               look.clothes.shade(0.1f));
        // The brim reaches 8 units to the left but 48 to the right, so the cap points sideways.
        r.fill(Path().roundedRect(cx - 8 * s, headY - 14 * s, 56 * s, 9 * s, 4 * s), look.clothes.shade(-0.2f));
        break;
    }
    // Eyes and a smile.
    const Rgba ink = Rgba::hex(0x2A1E1A);
    r.fill(Path().ellipse(cx - 12 * s, headY + 2 * s, 3.6f * s, 4.4f * s).ellipse(cx + 12 * s, headY + 2 * s, 3.6f * s, 4.4f * s), ink);
    r.fill(Path().moveTo(cx - 12 * s, headY + 16 * s).quadTo(cx, headY + 26 * s, cx + 12 * s, headY + 16 * s)
               .quadTo(cx, headY + 21 * s, cx - 12 * s, headY + 16 * s).close(), Rgba::hex(0x9C3B32));
    r.clip(disc);
    out.draw(r, 0, 0);
    out.fill(Path().ring(cx, cy, R, R * 0.92f), Paint::vertical(cy - R, cy + R, palette::GoldLight, palette::GoldDeep));
}

} // namespace art
