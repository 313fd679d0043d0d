/*
 * Paints the slot machine, one animation frame at a time, and the strip that lies behind its
 * amounts. Nothing is kept between calls: the frame number alone decides the lever's position and
 * which lights are lit. Sizes are mostly fractions of the raster, with pixel minimums for thin
 * details. Parts go on from back to front, so the order of the fills decides what covers what.
 */
#include "art/SlotPainter.h"

#include "art/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art {

void SlotPainter::paintFrame(Raster& r, int frame, const TextMasker& masker) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    // How far the lever is pulled in each frame: at rest, fully down in frame 3, then on its way
    // back until the cycle restarts at 0.
    constexpr std::array<float, LeverFrames> pull{0.0f, 0.35f, 0.75f, 1.0f, 0.6f, 0.25f};
    // The second modulo keeps the index valid for negative frames: -1 leaves -1, then 5, which
    // picks 0.25.
    const float lever = pull[static_cast<std::size_t>(((frame % LeverFrames) + LeverFrames) % LeverFrames)];
    // The cabinet spans 4% to 84% of the width, leaving the right-hand strip for the lever.
    const float cw = W * 0.8f, ch = H * 0.92f, cx = W * 0.04f, cy = H * 0.04f;
    const float radius = cw * 0.08f;
    // The lever, behind the cabinet's right side: an arm that swings down, and its red knob.
    const float px = cx + cw, py = cy + ch * 0.55f;
    // Tied to the width as well, so a tall, narrow picture does not get an overlong arm.
    const float armLen = std::min(ch * 0.3f, W * 0.5f);
    // Goes from 8 degrees at rest to 158 fully down; frame 1 gives 8 + 150 * 0.35 = 60.5. polar()
    // measures angles the same way, so the value passes straight through.
    const float angle = 8.0f + 150.0f * lever; // degrees from straight up, clockwise
    const Point knob = polar(px + W * 0.08f, py, armLen, angle);
    r.fill(Path().roundedRect(px - W * 0.01f, py - ch * 0.06f, W * 0.11f, ch * 0.12f, W * 0.02f), Paint::vertical(py - ch * 0.06f, py + ch * 0.06f, palette::Silver, palette::Grey));
    r.fill(Path().line(px + W * 0.08f, py, knob.x, knob.y, W * 0.025f), Paint::linear({px, 0}, {px + W * 0.12f, 0}, {{0, palette::Silver}, {1, palette::Grey}}));
    const float kr = W * 0.05f;
    // The gradient's centre sits up and to the left of the knob's, which makes the knob look like
    // a lit ball.
    r.fill(Path().circle(knob.x, knob.y, kr), Paint::radial({knob.x - kr * 0.3f, knob.y - kr * 0.4f}, kr * 1.5f, {{0, palette::Red.shade(0.4f)}, {1, palette::RedDeep}}));

    // The cabinet.
    Path cabinet = Path().roundedRect(cx, cy, cw, ch, radius);
    // Painted after the lever and before the body, so the soft edge falls on the lever's mount and
    // the body hides the rest. The radius is raised to 1 where a small width would truncate it to
    // 0, as 50 * 0.012 does.
    r.shadow(cabinet, Rgba{0, 0, 0, 0.5f}, std::max(1, static_cast<int>(W * 0.012f)), 0, W * 0.01f);
    r.fill(cabinet, Paint::linear({cx, 0}, {cx + cw, 0}, {{0, palette::RedDeep}, {0.45f, palette::Red.shade(0.1f)}, {1, palette::RedDeep.shade(-0.2f)}}));
    r.fill(Path().roundedFrame(cx, cy, cw, ch, radius, std::max(2.0f, cw * 0.025f)), Paint::vertical(cy, cy + ch, palette::GoldLight, palette::GoldDeep));
    // The marquee: a gold-framed plate with chasing lights.
    const float mx = cx + cw * 0.1f, my = cy + ch * 0.05f, mw = cw * 0.8f, mh = ch * 0.18f;
    r.fill(Path().roundedRect(mx, my, mw, mh, mh * 0.3f), Paint::vertical(my, my + mh, palette::Night, palette::Panel));
    r.fill(Path().roundedFrame(mx, my, mw, mh, mh * 0.3f, std::max(1.5f, mh * 0.06f)), palette::Gold);
    const int lights = 10;
    for (int i = 0; i < lights; ++i) {
        // Neighbouring lights alternate and swap with each frame. LeverFrames is even, so the swap
        // also holds when the cycle wraps from frame 5 to 0.
        const bool lit = (i + frame) % 2 == 0;
        // Lights sit in the middle of ten equal slots, the first at 5% and the last at 95% of the
        // plate.
        const float lx = mx + mw * (static_cast<float>(i) + 0.5f) / static_cast<float>(lights);
        for (float ly : {my - mh * 0.0f + mh * 0.12f, my + mh * 0.88f}) {
            const float lr = mh * 0.07f;
            // The halo fades to zero alpha and is painted first, so the lamp stays crisp on top.
            if (lit) r.fill(Path().circle(lx, ly, lr * 2.2f), Paint::radial({lx, ly}, lr * 2.2f, {{0, palette::GoldLight.withAlpha(0.8f)}, {1, palette::GoldLight.withAlpha(0)}}));
            r.fill(Path().circle(lx, ly, lr), lit ? palette::Cream : palette::GoldDeep.shade(-0.3f));
        }
    }
    // An empty masker draws no text, and the rest of the machine is still painted.
    r.text(masker, "BONUS", mh * 0.42f, true, mx + mw / 2, my + mh / 2, Paint::vertical(my, my + mh, palette::GoldLight, palette::Gold), TextAlign::Center, mw * 0.8f);
    // The reel window, where the amounts scroll past; the win line across its middle.
    const float wx = cx + cw * 0.1f, wy = cy + ch * 0.3f, ww = cw * 0.8f, wh = ch * 0.42f;
    // Larger than the window by 2% of the cabinet width on each side, which leaves a gold rim once
    // the window is painted over it.
    r.fill(Path().roundedRect(wx - cw * 0.02f, wy - cw * 0.02f, ww + cw * 0.04f, wh + cw * 0.04f, cw * 0.05f), palette::Gold);
    r.fill(Path().roundedRect(wx, wy, ww, wh, cw * 0.04f), Paint::vertical(wy, wy + wh, Rgba{0.05f, 0.05f, 0.06f, 0.55f}, Rgba{0.05f, 0.05f, 0.06f, 0.55f}));
    // A pointer with its tip just inside the window at half height; the next fill mirrors it on
    // the right. Both must follow the window fill or their tips would be covered.
    r.fill(Path().polygon({{wx - cw * 0.05f, wy + wh / 2 - cw * 0.035f}, {wx + cw * 0.01f, wy + wh / 2}, {wx - cw * 0.05f, wy + wh / 2 + cw * 0.035f}}), palette::GoldLight);
    r.fill(Path().polygon({{wx + ww + cw * 0.05f, wy + wh / 2 - cw * 0.035f}, {wx + ww - cw * 0.01f, wy + wh / 2}, {wx + ww + cw * 0.05f, wy + wh / 2 + cw * 0.035f}}), palette::GoldLight);
    // The tray at the bottom.
    const float tx = cx + cw * 0.15f, ty = cy + ch * 0.8f, tw = cw * 0.7f, th = ch * 0.1f;
    r.fill(Path().roundedRect(tx, ty, tw, th, th * 0.4f), Paint::vertical(ty, ty + th, palette::Night, palette::Panel));
    r.fill(Path().roundedFrame(tx, ty, tw, th, th * 0.4f, std::max(1.5f, th * 0.08f)), palette::Gold);
}

void SlotPainter::paintStrip(Raster& r) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    // Ivory reel, darker towards its edges as a drum would be, with faint bands between symbols.
    r.fill(Path().rect(0, 0, W, H), Paint::linear({0, 0}, {W, 0}, {{0, palette::IvoryShade.shade(-0.35f)}, {0.5f, palette::Ivory}, {1, palette::IvoryShade.shade(-0.35f)}}));
    // At least 40 pixels apart, so narrow strips do not fill up with lines. A strip 100 wide and
    // 200 high gets them at 50, 100 and 150; the ends stay free.
    const float band = std::max(40.0f, W * 0.5f);
    // The lines are gathered in one path and filled with a single mask.
    Path lines;
    for (float y = band; y < H; y += band) lines.rect(0, y - 1, W, 2);
    r.fill(lines, palette::Gold.withAlpha(0.35f));
}

} // namespace art
