/*
 * Paints two bonus buttons, each in a ready and a waiting look chosen by one flag. Every measure
 * is a fraction of the raster's size, so the pictures scale, and the shapes are laid from back to
 * front, which makes the order of the fills matter. Nothing is kept between calls.
 */
#include "art/BonusPainter.h"

#include "art/ChestPainter.h"
#include "art/Palette.h"

#include <algorithm>
#include <cmath>

namespace art {

void BonusPainter::paintBonus(Raster& r, bool ready) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const float m = std::max(1.0f, std::min(W, H) * 0.05f);
    // Half the plate's height, which makes its ends full semicircles: a 200 x 100 raster gives m =
    // 5 and a radius of 45.
    const float radius = (H - 2 * m) / 2;
    Path plate = Path().roundedRect(m, m, W - 2 * m, H - 2 * m, radius);
    r.shadow(plate, Rgba{0, 0, 0, 0.5f}, static_cast<int>(std::max(1.0f, m * 0.7f)), 0, m * 0.5f);
    if (ready) {
        r.fill(plate, Paint::vertical(m, H - m, palette::GoldLight, palette::Orange));
        r.fill(Path().roundedFrame(m, m, W - 2 * m, H - 2 * m, radius, std::max(1.0f, H * 0.05f)), palette::RedDeep.withAlpha(0.8f));
        // Sparkles across the plate.
        Path stars;
        const float s = H * 0.16f;
        stars.star(W * 0.16f, H * 0.34f, s, s * 0.3f, 4).star(W * 0.84f, H * 0.62f, s * 0.8f, s * 0.25f, 4).star(W * 0.7f, H * 0.28f, s * 0.5f, s * 0.16f, 4);
        r.fill(stars, Rgba{1, 1, 1, 0.9f});
    } else {
        r.fill(plate, Paint::vertical(m, H - m, palette::PanelLight, palette::Panel.shade(-0.3f)));
        r.fill(Path().roundedFrame(m, m, W - 2 * m, H - 2 * m, radius, std::max(1.0f, H * 0.05f)), palette::Gold.withAlpha(0.8f));
        // A small clock in the upper part, leaving the lower part to the countdown written over it.
        const float cr = (H - 2 * m) * 0.2f, cx = W / 2, cy = m + (H - 2 * m) * 0.28f;
        // With H = 100 and m = 5 the radius is 18 and the centre lies at 30.2, so the dial ends at
        // about 48, just above the middle.
        r.fill(Path().ring(cx, cy, cr, cr * 0.8f), palette::GoldLight);
        // Since y runs down, the hands point up and to the right: three o'clock.
        r.fill(Path().line(cx, cy, cx, cy - cr * 0.6f, cr * 0.16f).line(cx, cy, cx + cr * 0.45f, cy, cr * 0.16f), palette::GoldLight);
    }
    // Gloss.
    r.fill(Path().roundedRect(m * 2, m * 1.5f, W - 4 * m, (H - 2 * m) * 0.42f, radius * 0.8f), Paint::vertical(m, H / 2, Rgba{1, 1, 1, 0.3f}, Rgba{1, 1, 1, 0.02f}));
}

void BonusPainter::paintMystery(Raster& r, bool ready) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const float cx = W / 2, cy = H / 2, R = std::min(W, H) / 2 * 0.96f;
    if (ready) { // light rays behind the chest
        Path rays;
        // Twelve rays, 30 degrees apart and 12 wide, leave gaps of 18 degrees.
        for (int i = 0; i < 12; ++i) rays.sector(cx, cy, R, static_cast<float>(i) * 30.0f - 6, static_cast<float>(i) * 30.0f + 6);
        r.fill(rays, Paint::radial({cx, cy}, R, {{0, palette::GoldLight.withAlpha(0.9f)}, {1, palette::GoldLight.withAlpha(0)}}));
    }
    // The chest gets a raster of its own so that greying it leaves the pixels already in r alone.
    Raster chest(static_cast<int>(R * 1.5f), static_cast<int>(R * 1.5f));
    ChestPainter::paintChest(chest, 0.0f, false);
    if (!ready) chest.desaturate(0.85f, 0.7f); // greyed, with a padlock
    r.draw(chest, static_cast<int>(cx - static_cast<float>(chest.width()) / 2), static_cast<int>(cy - static_cast<float>(chest.height()) / 2));
    if (!ready) {
        // Drawn after the chest is composited, so the padlock keeps its own colours. The shackle
        // comes first because the body must cover its lower part.
        const float lw = R * 0.42f, lh = R * 0.36f, lx = cx + R * 0.25f, ly = cy + R * 0.2f;
        r.fill(Path().ring(lx, ly - lh * 0.45f, lw * 0.34f, lw * 0.22f), palette::Silver);
        r.fill(Path().roundedRect(lx - lw / 2, ly - lh * 0.35f, lw, lh, lw * 0.15f), Paint::vertical(ly - lh, ly + lh, palette::Silver, palette::Grey));
        r.fill(Path().circle(lx, ly + lh * 0.1f, lw * 0.1f), palette::Ink);
    }
}

} // namespace art
