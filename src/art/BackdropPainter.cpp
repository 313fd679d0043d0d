#include "art/BackdropPainter.h"

#include "art/Palette.h"
#include "art/SuitShape.h"

#include <algorithm>
#include <cmath>

namespace art {

void BackdropPainter::paint(Raster& r, int variant) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const bool green = variant % 2 == 1;
    const Rgba base = green ? palette::Felt : Rgba::hex(0x8A1620);
    Path all = Path().rect(0, 0, W, H);
    // Light falls from above the middle, where the logo or the title sits.
    r.fill(all, Paint::radial({W / 2, H * 0.32f}, std::max(W, H) * 0.78f,
                              {{0, base.shade(0.12f)}, {0.45f, base.shade(-0.25f)}, {1, base.shade(-0.82f)}}));
    // A lattice of thin gold diamonds, brighter near the light.
    const float cell = std::max(8.0f, std::min(W, H) * 0.085f);
    const float line = std::max(0.6f, cell * 0.018f);
    r.fill(all, Paint::shader([=](float x, float y) {
        const float u = (x + y) / cell, v = (x - y) / cell;
        const float du = std::abs(u - std::round(u)) * cell, dv = std::abs(v - std::round(v)) * cell;
        const float d = std::min(du, dv);
        const float edge = std::clamp(1 - (d - line) / 1.2f, 0.0f, 1.0f);
        const float dx = (x - W / 2) / W, dy = (y - H * 0.32f) / H;
        const float near = std::clamp(1 - std::sqrt(dx * dx + dy * dy) * 1.5f, 0.0f, 1.0f);
        return palette::GoldLight.withAlpha(edge * (0.035f + 0.075f * near));
    }));
    // Large faint suits drifting in the corners.
    const float s = std::min(W, H) * 0.16f;
    const struct { float x, y, size; int suit; } marks[] = {
        {0.09f, 0.2f, 1.0f, 0}, {0.9f, 0.26f, 0.8f, 1}, {0.14f, 0.78f, 0.75f, 2}, {0.87f, 0.8f, 1.05f, 3}};
    for (const auto& m : marks) r.fill(SuitShape::of(m.suit, W * m.x, H * m.y, s * m.size), Rgba{1, 1, 1, 0.045f});
    r.grain(all, 0.025f, 5 + static_cast<std::uint32_t>(variant));
    // Darker edges draw the eye to the middle.
    r.fill(all, Paint::radial({W / 2, H / 2}, std::max(W, H) * 0.72f, {{0.55f, Rgba{0, 0, 0, 0}}, {1, Rgba{0, 0, 0, 0.55f}}}));
}

} // namespace art
