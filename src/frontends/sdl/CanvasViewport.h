#pragma once
// Where the 1920 x 1080 reference canvas lands in a window: one uniform scale that keeps the
// whole canvas visible (height-matched on screens wider than 16:9, width-matched on narrower
// ones) and the canvas centred, the rest of the window showing the camera's clear colour.
// Pixels are output pixels (y down); canvas units have their origin bottom-left, y up.
namespace sdl {

struct PixelPoint {
    float x = 0, y = 0;
};

class CanvasViewport {
public:
    static constexpr float ReferenceWidth = 1920, ReferenceHeight = 1080;

    static CanvasViewport fit(int pixelWidth, int pixelHeight);

    float scale() const { return scale_; }             // output pixels per canvas unit
    float offsetX() const { return offsetX_; }         // left edge of the canvas, pixels
    float offsetY() const { return offsetY_; }         // top edge of the canvas, pixels
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    bool heightMatched() const { return heightMatched_; }
    // The visible surface in canvas units (the engine's screen size).
    int visibleWidth() const;
    int visibleHeight() const;

    PixelPoint toPixels(float canvasX, float canvasY) const;
    PixelPoint toCanvas(float pixelX, float pixelY) const;

private:
    float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    int pixelWidth_ = 1920, pixelHeight_ = 1080;
    bool heightMatched_ = false;
};

} // namespace sdl
