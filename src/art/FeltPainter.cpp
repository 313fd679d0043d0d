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
    // The room behind the table.
    r.fill(Path().rect(0, 0, W, H), Paint::radial({W / 2, H * 0.45f}, std::max(W, H) * 0.75f,
                                                  {{0, felt.shade(-0.55f)}, {1, palette::Night.shade(-0.5f)}}));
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
    // The house rule in gold, along an arc below the dealer's cards.
    const Rgba print = palette::GoldLight.withAlpha(0.55f);
    arcText(r, masker, "DEALER QUALIFIES WITH KING HIGH OR BETTER", W / 2, H * -0.55f, H * 1.22f, 30 * u, print);
    arcText(r, masker, "BRINDLE POKER PAYS ANTE  -  PLAY  -  SUPER BONUS  -  QUEENS UP", W / 2, H * -0.55f, H * 1.17f, 22 * u,
            palette::GoldLight.withAlpha(0.35f));
}

} // namespace art
