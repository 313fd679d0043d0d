/*
 * Applies the canvas scaling at Awake and again at Start, reusing the scaler after the first run.
 */
#include "shell/CanvasScaleMode.h"

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "shell/CanvasScaler.h"

float CanvasScaleMode::MatchFor(int screenWidth, int screenHeight) {
    if (screenHeight <= 0) return 0;
    // Whole-number division: 1920 x 1080 gives 1 and so matches width, 2400 x 1080 gives 2 and
    // matches height.
    return screenWidth / screenHeight > 1 ? 1.0f : 0.0f;
}

void CanvasScaleMode::apply() {
    engine().SetCameraClearColor(engine::Color::black());
    auto* scaler = element().GetComponent<CanvasScaler>();
    if (!scaler) scaler = &element().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->matchWidthOrHeight = MatchFor(engine().screenWidth(), engine().screenHeight());
}
