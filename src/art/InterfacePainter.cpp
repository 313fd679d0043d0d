/*
 * Paints interface pieces that fill whatever raster they are given. Each method derives its
 * margins, radii and line widths from the raster's width and height, usually with limits so that
 * details survive at small sizes and stay modest at large ones. Painting goes from back to front,
 * with shadows and bodies before rims, gloss and numbers, so the order of calls matters. No state
 * is kept between calls.
 */
#include "art/InterfacePainter.h"

#include "art/Palette.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {

// Takes 12% of the shorter side: 400 x 200 gives 24. Sides of 300 and more stay at 36, and very
// small ones at 4.
float InterfacePainter::cornerFor(float w, float h) { return std::clamp(std::min(w, h) * 0.12f, 4.0f, 36.0f); }

void InterfacePainter::paintPanel(Raster& r) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const float m = std::clamp(std::min(W, H) * 0.02f, 2.0f, 14.0f);
    const float radius = cornerFor(W, H);
    // The body sits above the middle, with 0.6 m free over it and 1.4 m under it, which leaves
    // more room for the shadow beneath.
    Path body = Path().roundedRect(m, m * 0.6f, W - 2 * m, H - 2 * m, radius);
    r.shadow(body, Rgba{0, 0, 0, 0.55f}, static_cast<int>(m * 0.6f), 0, m * 0.5f);
    r.fill(body, Paint::vertical(m, H - m, palette::PanelLight, palette::Panel.shade(-0.25f)));
    r.grain(body, 0.02f, 3);
    const float rim = std::clamp(std::min(W, H) * 0.012f, 2.0f, 7.0f);
    r.fill(Path().roundedFrame(m, m * 0.6f, W - 2 * m, H - 2 * m, radius, rim),
           Paint::vertical(m, H - m, palette::GoldLight, palette::GoldDeep));
    // The inner line's radius shrinks by the same inset, so its corners run parallel to the rim's
    // until the floor of 2 takes over.
    const float in = rim * 2.6f;
    r.fill(Path().roundedFrame(m + in, m * 0.6f + in, W - 2 * (m + in), H - 2 * m - 2 * in, std::max(2.0f, radius - in), std::max(1.0f, rim * 0.35f)),
           palette::Gold.withAlpha(0.45f));
    // A faint light along the top edge inside the frame.
    r.fill(Path().roundedRect(m + rim, m * 0.6f + rim, W - 2 * (m + rim), std::min(H * 0.18f, 60.0f), std::max(2.0f, radius - rim)),
           Paint::vertical(m, m + std::min(H * 0.18f, 60.0f), Rgba{1, 1, 1, 0.07f}, Rgba{1, 1, 1, 0}));
}

void InterfacePainter::paintButton(Raster& r, bool gold) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const float m = std::clamp(std::min(W, H) * 0.05f, 1.0f, 6.0f);
    // Half the body's height is the roundest the ends can be. The limit matters on low buttons: at
    // 12 pixels high and wider than that, it gives 5 where the corner rule would give 6.4.
    const float radius = std::min((H - 2 * m) / 2, cornerFor(W, H) * 1.6f);
    Path body = Path().roundedRect(m, m * 0.5f, W - 2 * m, H - 2 * m, radius);
    // The lower limit is needed because m can be 1, and 0.6 would be cut to 0.
    r.shadow(body, Rgba{0, 0, 0, 0.5f}, static_cast<int>(std::max(1.0f, m * 0.6f)), 0, m * 0.6f);
    const Rgba top = gold ? palette::GoldLight : palette::Red.shade(0.12f);
    const Rgba bottom = gold ? palette::GoldDeep : palette::RedDeep;
    r.fill(body, Paint::vertical(m, H - m, top, bottom));
    const float rim = std::clamp(std::min(W, H) * 0.04f, 1.0f, 4.0f);
    // The rim contrasts with the face: dark wood around gold, gold around red.
    r.fill(Path().roundedFrame(m, m * 0.5f, W - 2 * m, H - 2 * m, radius, rim),
           gold ? Paint(palette::Wood.withAlpha(0.9f)) : Paint::vertical(m, H - m, palette::GoldLight, palette::GoldDeep));
    // Gloss over the upper half.
    const float gh = (H - 2 * m) * 0.46f;
    r.fill(Path().roundedRect(m + rim * 1.5f, m * 0.5f + rim * 1.2f, W - 2 * m - rim * 3, gh, std::max(1.0f, radius - rim)),
           Paint::vertical(m, m + gh, Rgba{1, 1, 1, gold ? 0.4f : 0.28f}, Rgba{1, 1, 1, 0.03f}));
}

void InterfacePainter::paintSwitch(Raster& r, bool on) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const float m = std::max(1.0f, H * 0.06f);
    const float th = H - 2 * m, radius = th / 2;
    Path track = Path().roundedRect(m, m, W - 2 * m, th, radius);
    r.fill(track, Paint::vertical(m, H - m, on ? palette::FeltLight.shade(-0.3f) : Rgba::hex(0x3A3F3D), on ? palette::FeltLight : Rgba::hex(0x5A605D)));
    r.fill(Path().roundedFrame(m, m, W - 2 * m, th, radius, std::max(1.0f, H * 0.05f)), on ? palette::Gold : palette::Grey);
    const float kr = radius * 0.82f;
    // The knob shares its centre with the track's rounded end, so the gap around it is even. At 80
    // x 40 the margin is 2.4 and the radius 17.6, which puts the knob at x = 20 when off and 60
    // when on.
    const float kx = on ? W - m - radius : m + radius;
    r.shadow(Path().circle(kx, H / 2, kr), Rgba{0, 0, 0, 0.5f}, std::max(1, static_cast<int>(kr * 0.15f)), 0, kr * 0.1f);
    r.fill(Path().circle(kx, H / 2, kr), Paint::radial({kx - kr * 0.3f, H / 2 - kr * 0.4f}, kr * 1.6f, {{0, Rgba{1, 1, 1, 1}}, {1, palette::IvoryShade.shade(-0.15f)}}));
}

void InterfacePainter::paintRing(Raster& r) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const float R = std::min(W, H) / 2, cx = W / 2, cy = H / 2;
    const float band = std::max(2.0f, R * 0.07f);
    // The glow is wider than the metal ring painted over it, so it shows on both sides. With R =
    // 100 the band is 7: the glow covers 81.8 to 99.5 and the metal 86 to 92.3.
    r.fill(Path().ring(cx, cy, R - 0.5f, R - band * 2.6f), Paint::radial({cx, cy}, R, {{0.7f, palette::GoldLight.withAlpha(0)}, {0.86f, palette::GoldLight.withAlpha(0.55f)}, {1, palette::Gold.withAlpha(0)}}));
    r.fill(Path().ring(cx, cy, R - band * 1.1f, R - band * 2.0f), Paint::vertical(0, H, palette::GoldLight, palette::GoldDeep));
}

void InterfacePainter::paintRow(Raster& r, int variant) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const float radius = std::min(H * 0.25f, 18.0f);
    // Only the parity of variant counts, so neighbouring rows can alternate by passing their
    // index.
    const Rgba base = (variant % 2 == 0) ? palette::PanelLight : palette::Panel.shade(0.08f);
    Path row = Path().roundedRect(1, 1, W - 2, H - 2, radius);
    r.fill(row, Paint::vertical(0, H, base.shade(0.08f), base.shade(-0.12f)));
    r.fill(Path().roundedFrame(1, 1, W - 2, H - 2, radius, std::max(1.0f, H * 0.02f)), palette::Gold.withAlpha(0.35f));
}

void InterfacePainter::paintMedal(Raster& r, int place, const TextMasker& masker) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    // Places count from 0, and any value other than 0 or 1 gets bronze; the printed number is one
    // higher.
    const Rgba metal = place == 0 ? palette::Gold : place == 1 ? palette::Silver : palette::Bronze;
    // The disc rests near the bottom, leaving the space above for the ribbons. At 100 x 140, R is
    // 46 and cy is 88.4, so the disc's top is at 42.4.
    const float R = std::min(W, H * 0.78f) / 2 * 0.92f, cx = W / 2, cy = H - R - H * 0.04f;
    // Two ribbon tails behind the disc.
    const float top = H * 0.02f;
    // Both tails end at the height of the disc's centre, and the disc painted afterwards hides
    // those ends.
    r.fill(Path().polygon({{cx - R * 0.75f, top}, {cx - R * 0.2f, top}, {cx + R * 0.15f, cy}, {cx - R * 0.45f, cy}}), palette::Red);
    r.fill(Path().polygon({{cx + R * 0.2f, top}, {cx + R * 0.75f, top}, {cx + R * 0.45f, cy}, {cx - R * 0.15f, cy}}), palette::Blue);
    r.shadow(Path().circle(cx, cy, R), Rgba{0, 0, 0, 0.5f}, std::max(1, static_cast<int>(R * 0.08f)), 0, R * 0.06f);
    r.fill(Path().circle(cx, cy, R), Paint::radial({cx - R * 0.35f, cy - R * 0.4f}, R * 1.6f, {{0, metal.shade(0.55f)}, {0.5f, metal}, {1, metal.shade(-0.45f)}}));
    r.fill(Path().ring(cx, cy, R * 0.8f, R * 0.72f), metal.shade(-0.3f));
    const std::string number = std::to_string(place + 1);
    r.text(masker, number, R * 0.85f, true, cx, cy, metal.shade(-0.6f));
}

} // namespace art
