/*
 * Paints the spin wheel and its pointer, each scaled to the raster. The wheel is built from back
 * to front: a shadow, a full gold disc, then smaller segments that leave the disc's edge showing
 * as the rim. Dividers, bulbs and hub come last because they cover the seams and line ends beneath
 * them.
 */
#include "art/WheelPainter.h"

#include "art/Palette.h"

#include <algorithm>
#include <array>

namespace art {

void WheelPainter::paintWheel(Raster& r) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const float R = std::min(W, H) / 2 * 0.98f, cx = W / 2, cy = H / 2;
    constexpr std::array<Rgba, 4> colors{palette::Red, palette::Ink.shade(0.12f), palette::FeltLight.shade(-0.15f), palette::Blue};
    r.shadow(Path().circle(cx, cy, R * 0.98f), Rgba{0, 0, 0, 0.55f}, std::max(1, static_cast<int>(R * 0.03f)), 0, R * 0.02f);
    r.fill(Path().circle(cx, cy, R), Paint::vertical(cy - R, cy + R, palette::GoldLight, palette::GoldDeep));
    const float inner = R * 0.86f;
    // Half a segment, 15 degrees: segment 0 spans -15 to 15 and segment 1 spans 15 to 45, which
    // keeps the centres at multiples of 30.
    const float half = 180.0f / Segments;
    for (int i = 0; i < Segments; ++i) {
        const float at = static_cast<float>(i) * 360.0f / Segments;
        // Twelve is a multiple of four, so the last segment and the first differ in colour; with
        // 13 they would match.
        const Rgba c = colors[static_cast<std::size_t>(i % 4)];
        r.fill(Path().sector(cx, cy, inner, at - half, at + half),
               Paint::radial({cx, cy}, inner, {{0, c.shade(-0.25f)}, {0.6f, c}, {1, c.shade(0.15f)}}));
    }
    // Gold dividers between segments and bulbs on the rim at each of them.
    Path dividers, bulbs;
    for (int i = 0; i < Segments; ++i) {
        const float at = static_cast<float>(i) * 360.0f / Segments + half;
        // The line starts at the hub's radius, and the hub painted later hides its inner end.
        const Point a = polar(cx, cy, R * 0.2f, at), b = polar(cx, cy, inner, at);
        dividers.line(a.x, a.y, b.x, b.y, std::max(1.5f, R * 0.012f));
        // Halfway across the rim, at 0.93 R; with a radius of 0.03 R the bulb stays clear of both
        // rim edges.
        const Point bulb = polar(cx, cy, (R + inner) / 2, at);
        bulbs.circle(bulb.x, bulb.y, R * 0.03f);
    }
    r.fill(dividers, palette::GoldLight);
    // This thin ring straddles the segments' outer edge and hides the seam with the rim.
    r.fill(Path().ring(cx, cy, inner + R * 0.01f, inner - R * 0.01f), palette::GoldDeep);
    r.fill(bulbs, Paint::radial({cx, cy}, R, {{0, Rgba{1, 1, 1, 1}}, {1, palette::Cream}}));
    // The hub.
    r.fill(Path().circle(cx, cy, R * 0.2f), Paint::radial({cx - R * 0.06f, cy - R * 0.08f}, R * 0.3f, {{0, palette::GoldLight}, {1, palette::GoldDeep}}));
    r.fill(Path().star(cx, cy, R * 0.13f, R * 0.06f, 8), palette::RedDeep);
    r.fill(Path().circle(cx, cy, R * 0.05f), palette::GoldLight);
}

void WheelPainter::paintPointer(Raster& r) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    Path arrow;
    // The tip points down, at 96% of the height.
    arrow.moveTo(W * 0.12f, H * 0.08f).lineTo(W * 0.88f, H * 0.08f).lineTo(W * 0.5f, H * 0.96f).close();
    r.shadow(arrow, Rgba{0, 0, 0, 0.5f}, std::max(1, static_cast<int>(W * 0.04f)), 0, H * 0.03f);
    r.fill(arrow, Paint::linear({0, 0}, {W, 0}, {{0, palette::GoldDeep}, {0.45f, palette::GoldLight}, {1, palette::GoldDeep}}));
    const float jr = std::min(W, H) * 0.14f;
    // The gradient's centre sits up and to the left of the jewel's, which reads as a highlight.
    r.fill(Path().circle(W / 2, H * 0.3f, jr), Paint::radial({W / 2 - jr * 0.3f, H * 0.3f - jr * 0.3f}, jr * 1.4f, {{0, palette::Red.shade(0.45f)}, {1, palette::RedDeep}}));
}

} // namespace art
