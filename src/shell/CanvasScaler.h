#pragma once
// How a canvas maps the 1920 x 1080 reference surface onto the screen: at a constant size, or
// scaled with the screen, matching its width (0), its height (1) or a weighted mix of both.
// Kept beside the canvas so whatever draws it can scale by scaleFactor.
#include "platform/engine/Component.h"

class CanvasScaler : public engine::Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float matchWidthOrHeight = 0;      // 0 matches width, 1 matches height
    float referenceWidth = 1920;
    float referenceHeight = 1080;

    // The factor from canvas units to screen pixels for a screen of this size.
    float scaleFactor(int screenWidth, int screenHeight) const;
};
