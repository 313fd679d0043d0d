/*
 * Fits the reference canvas into a window and converts points both ways. fit() works out scale and
 * offsets once, and both conversions use them, so each undoes the other up to rounding.
 */
#include "frontends/sdl/CanvasViewport.h"

#include <algorithm>
#include <cmath>

namespace sdl {

// Sizes are raised to at least 1 so the scale is never zero, since later calls divide by it. For
// 2560 x 1080 the ratios are 1.33 and 1, so the scale is 1, offsetX 320 and offsetY 0.
CanvasViewport CanvasViewport::fit(int pixelWidth, int pixelHeight) {
    CanvasViewport v;
    v.pixelWidth_ = std::max(1, pixelWidth);
    v.pixelHeight_ = std::max(1, pixelHeight);
    const float byWidth = static_cast<float>(v.pixelWidth_) / ReferenceWidth;
    const float byHeight = static_cast<float>(v.pixelHeight_) / ReferenceHeight;
    v.heightMatched_ = byHeight < byWidth;
    v.scale_ = std::min(byWidth, byHeight);
    v.offsetX_ = (static_cast<float>(v.pixelWidth_) - ReferenceWidth * v.scale_) / 2;
    v.offsetY_ = (static_cast<float>(v.pixelHeight_) - ReferenceHeight * v.scale_) / 2;
    return v;
}

// Can exceed the reference size: 2560 pixels at scale 1 show 2560 units.
int CanvasViewport::visibleWidth() const { return static_cast<int>(std::lround(static_cast<float>(pixelWidth_) / scale_)); }
int CanvasViewport::visibleHeight() const { return static_cast<int>(std::lround(static_cast<float>(pixelHeight_) / scale_)); }

// Flips y: canvas y 1080 lands on offsetY, the top edge.
PixelPoint CanvasViewport::toPixels(float canvasX, float canvasY) const {
    return {offsetX_ + canvasX * scale_, offsetY_ + (ReferenceHeight - canvasY) * scale_};
}

PixelPoint CanvasViewport::toCanvas(float pixelX, float pixelY) const {
    return {(pixelX - offsetX_) / scale_, ReferenceHeight - (pixelY - offsetY_) / scale_};
}

} // namespace sdl
