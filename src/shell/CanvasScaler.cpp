#include "shell/CanvasScaler.h"

#include <algorithm>
#include <cmath>

float CanvasScaler::scaleFactor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || screenWidth <= 0 || screenHeight <= 0) return 1;
    const float byWidth = static_cast<float>(screenWidth) / referenceWidth;
    const float byHeight = static_cast<float>(screenHeight) / referenceHeight;
    // A weighted mean in log space, so 0.5 treats a wide and a tall screen alike.
    const float weight = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::pow(2.0f, std::lerp(std::log2(byWidth), std::log2(byHeight), weight));
}
