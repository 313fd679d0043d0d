#include "art/FeltPainter.h"

#include "art/Palette.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {
namespace {

// Letters laid one by one along an arc, centred on angle 180 (the bottom of the circle).
void arcText(Raster& r, const TextMasker& masker, const std::string& text, float cx, float cy, float radius, float px, const Paint& paint) {
    if (!masker) return;
    std::vector<TextMask> glyphs;
    float total = 0;
    for (char c : text) {
        TextMask m = c == ' ' ? TextMask{} : masker(std::string_view(&c, 1), static_cast<int>(px), true);
        glyphs.push_back(std::move(m));
        total += c == ' ' ? px * 0.35f : static_cast<float>(glyphs.back().width) * 0.92f;
    }
    // Letters read left to right along the bottom of the circle: angles run from 180 + half down.
    const float sweep = total / radius * 180.0f / 3.14159265f;
    float along = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const float w = text[i] == ' ' ? px * 0.35f : static_cast<float>(glyphs[i].width) * 0.92f;
        const float deg = 180.0f + sweep / 2 - (along + w / 2) / radius * 180.0f / 3.14159265f;
        along += w;
        if (glyphs[i].empty()) continue;
        const float a = deg * 3.14159265f / 180.0f;
        const float gx = cx + radius * std::sin(a), gy = cy - radius * std::cos(a);
        r.stamp(glyphs[i], gx, gy, deg - 180.0f, paint);
    }
}

} // namespace

void FeltPainter::paint(Raster& r, int feltIndex, const TextMasker& masker) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const Rgba felt = palette::Felts[static_cast<std::size_t>(((feltIndex % 6) + 6) % 6)];
    const float u = std::min(W / 1920.0f, H / 1080.0f);
    // Only the table: the room round it is the scene's own backdrop, which fills the window at any shape.
    // The rail: a stadium shape of dark leather with a highlight along its top.
    const float rx = W * 0.035f, ry = H * 0.06f;
    const float railW = W - 2 * rx, railH = H * 0.9f - ry;
    const float railR = railH * 0.5f;
    Path rail = Path().roundedRect(rx, ry, railW, railH, railR);
    r.shadow(rail, Rgba{0, 0, 0, 0.6f}, std::max(2, static_cast<int>(14 * u)), 0, 16 * u);
    r.fill(rail, Paint::vertical(ry, ry + railH, palette::Wood.shade(0.15f), palette::Wood.shade(-0.45f)));
    r.grain(rail, 0.05f, 7);
    const float t = 46 * u;
    r.fill(Path().roundedFrame(rx + t * 0.15f, ry + t * 0.15f, railW - t * 0.3f, railH - t * 0.3f, railR - t * 0.15f, t * 0.2f),
           Rgba{1, 1, 1, 0.08f});
    // The felt inside the rail, lit from above the middle.
    const float fx = rx + t, fy = ry + t, fw = railW - 2 * t, fh = railH - 2 * t;
    Path bed = Path().roundedRect(fx, fy, fw, fh, railR - t);
    r.fill(bed, Paint::radial({W / 2, fy + fh * 0.42f}, std::max(fw, fh) * 0.62f,
                              {{0, felt.shade(0.16f)}, {0.55f, felt}, {1, felt.shade(-0.42f)}}));
    r.grain(bed, 0.035f, 11 + static_cast<std::uint32_t>(feltIndex));
    // Shade where the felt meets the rail, and the gold pinstripe inside it.
    r.fill(Path().roundedFrame(fx, fy, fw, fh, railR - t, 10 * u), Rgba{0, 0, 0, 0.25f});
    const float p = 30 * u;
    r.fill(Path().roundedFrame(fx + p, fy + p, fw - 2 * p, fh - 2 * p, railR - t - p, std::max(1.5f, 3.5f * u)), palette::Gold.withAlpha(0.85f));
    // The house rule in gold, along a flat arc in the band between the player's cards and the
    // amounts won over the bet spots (the scene keeps that band free). Too small to read on a
    // thumbnail, so left out there.
    if (22 * u < 8) return;
    const float centreY = H * -1.052f;
    arcText(r, masker, "DEALER QUALIFIES WITH KING HIGH OR BETTER", W / 2, centreY, H * 1.636f, 28 * u, palette::GoldLight.withAlpha(0.55f));
    arcText(r, masker, "BRINDLE POKER PAYS ANTE  -  PLAY  -  SUPER BONUS  -  QUEENS UP", W / 2, centreY, H * 1.6f, 22 * u,
            palette::GoldLight.withAlpha(0.38f));
}

void FeltPainter::paintCard(Raster& r, int feltIndex, const TextMasker& masker, bool locked) {
    paint(r, feltIndex, masker);
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    if (locked) r.desaturate(0.75f, 0.42f);
    const float radius = std::clamp(std::min(W, H) * 0.1f, 3.0f, 24.0f);
    const float rim = std::max(1.0f, std::min(W, H) * 0.014f);
    r.clip(Path().roundedRect(0.5f, 0.5f, W - 1, H - 1, radius));
    r.fill(Path().roundedFrame(0.5f, 0.5f, W - 1, H - 1, radius, rim),
           Paint::vertical(0, H, palette::GoldLight.withAlpha(locked ? 0.35f : 0.9f), palette::GoldDeep.withAlpha(locked ? 0.35f : 0.9f)));
    if (!locked) return;
    // A padlock in the bottom-right corner, beside the card's play control: a grey shackle over
    // a gold body with a keyhole.
    const float s = std::clamp(std::min(W, H) * 0.14f, 10.0f, 120.0f);
    const float cx = W - s * 0.95f, cy = H * 0.845f;
    const float bw = s * 1.05f, bh = s * 0.82f, by = cy - bh * 0.15f;
    Path shackle = Path().roundedFrame(cx - bw * 0.32f, by - bh * 0.85f, bw * 0.64f, bh * 1.2f, bw * 0.32f, std::max(1.5f, s * 0.14f));
    Path body = Path().roundedRect(cx - bw / 2, by, bw, bh, s * 0.14f);
    r.shadow(body, Rgba{0, 0, 0, 0.6f}, std::max(1, static_cast<int>(s * 0.12f)), 0, s * 0.06f);
    r.fill(shackle, Paint::vertical(by - bh, by, palette::Silver, palette::Grey));
    r.fill(body, Paint::vertical(by, by + bh, palette::GoldLight, palette::GoldDeep));
    r.fill(Path().roundedFrame(cx - bw / 2, by, bw, bh, s * 0.14f, std::max(1.0f, s * 0.05f)), palette::Wood.withAlpha(0.7f));
    const float kr = bh * 0.14f, ky = by + bh * 0.38f;
    r.fill(Path().circle(cx, ky, kr).polygon({{cx - kr * 0.5f, ky}, {cx + kr * 0.5f, ky}, {cx + kr * 0.75f, ky + kr * 2.4f}, {cx - kr * 0.75f, ky + kr * 2.4f}}),
           palette::Wood.shade(-0.5f));
}

} // namespace art
