/*
 * Draws a round casino chip, layer by layer from shadow to sheen, with a short value text in the
 * middle. One entry point looks up a table's chip values, picks one by denomination, formats it
 * and centres the chip in the raster. The other takes position, radius, colour and text directly,
 * so chips can be placed anywhere in a larger picture. Measurements are fractions of the radius.
 */
#include "art/ChipPainter.h"

#include "art/Palette.h"
#include "cards/CSharpExtensions.h"
#include "cards/GameValues.h"

#include <algorithm>
#include <cmath>

namespace art {

std::string ChipPainter::label(std::int64_t value) { return Custom::CSharpExtensions::ToKMBT(value); }

void ChipPainter::paintChip(Raster& r, float cx, float cy, float radius, int colorIndex, const std::string& text, const TextMasker& masker) {
    const Rgba body = palette::ChipBodies[static_cast<std::size_t>(std::clamp(colorIndex, 0, 3))];
    const bool dark = colorIndex == 3;
    const Rgba stripe = dark ? palette::Gold : palette::Cream;
    r.shadow(Path().circle(cx, cy, radius * 0.97f), Rgba{0, 0, 0, 0.5f}, std::max(1, static_cast<int>(radius * 0.05f)), 0, radius * 0.05f);
    r.fill(Path().circle(cx, cy, radius * 0.97f), Paint::radial({cx - radius * 0.3f, cy - radius * 0.35f}, radius * 1.4f,
                                                                 {{0, body.shade(0.18f)}, {0.6f, body}, {1, body.shade(-0.35f)}}));
    // Six edge stripes, each a short band of the rim.
    Path stripes;
    for (int i = 0; i < 6; ++i) {
        const float at = static_cast<float>(i) * 60.0f;
        // A stripe spans 22 degrees and the next begins 60 degrees on, leaving 38 degrees of body
        // colour between them.
        stripes.arcBand(cx, cy, radius * 0.97f, radius * 0.74f, at - 11, at + 11);
    }
    r.fill(stripes, stripe);
    // The dashed inlay ring between rim and centre.
    Path dashes;
    for (int i = 0; i < 24; ++i) {
        const float at = static_cast<float>(i) * 15.0f + 3.75f;
        // Dashes 8 degrees long repeat at 15, so the gaps are 7. The band from 0.67 to 0.71 of the
        // radius lies clear of the stripes, which end at 0.74.
        dashes.arcBand(cx, cy, radius * 0.71f, radius * 0.67f, at - 4, at + 4);
    }
    r.fill(dashes, stripe.withAlpha(0.85f));
    r.fill(Path().circle(cx, cy, radius * 0.62f), Paint::radial({cx, cy - radius * 0.2f}, radius * 0.8f,
                                                                {{0, body.shade(0.1f)}, {1, body.shade(-0.15f)}}));
    r.fill(Path().ring(cx, cy, radius * 0.62f, radius * 0.57f), Paint::vertical(cy - radius * 0.6f, cy + radius * 0.6f, palette::GoldLight, palette::GoldDeep));
    r.fill(Path().ring(cx, cy, radius * 0.975f, radius * 0.94f), body.shade(-0.45f).withAlpha(0.8f));
    if (!text.empty()) {
        // Longer text is set smaller: "50" gets half the radius, "500" 0.44 and four or more
        // characters 0.36. The width limit of 0.95 radius also keeps it inside the gold ring,
        // whose opening is 1.14 wide.
        const float h = radius * (text.size() <= 2 ? 0.5f : text.size() <= 3 ? 0.44f : 0.36f);
        // The dark copy goes first and slightly down and right, so the lettering stands out from
        // the body.
        r.text(masker, text, h, true, cx + radius * 0.02f, cy + radius * 0.03f, Rgba{0, 0, 0, 0.45f}, TextAlign::Center, radius * 0.95f);
        r.text(masker, text, h, true, cx, cy, dark ? palette::GoldLight : Rgba{1, 1, 1, 1}, TextAlign::Center, radius * 0.95f);
    }
    // A sheen over the upper half, as if lit from above.
    r.fill(Path().ellipse(cx, cy - radius * 0.35f, radius * 0.72f, radius * 0.45f),
           Paint::vertical(cy - radius * 0.8f, cy, Rgba{1, 1, 1, 0.22f}, Rgba{1, 1, 1, 0}));
}

void ChipPainter::paint(Raster& r, int tableIndex, int denomination, const TextMasker& masker) {
    const auto values = Custom::GameValues::getchipsValues(tableIndex);
    // The clamped index picks both the colour and the value, so the two agree; the table's list
    // must hold at least four values.
    const int k = std::clamp(denomination, 0, 3);
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const float radius = std::min(W, H) / 2 * 0.94f;
    // Raising the centre by 2 percent of the radius makes room for the shadow below: at 100 by 100
    // the radius is 47 and the centre is at 49.06.
    paintChip(r, W / 2, H / 2 - radius * 0.02f, radius, k, label(values[static_cast<std::size_t>(k)]), masker);
}

} // namespace art
