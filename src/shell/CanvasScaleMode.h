#pragma once
// Fixes how the canvas it sits on scales with the screen: wide screens (2:1 and wider) match
// height, others match width; the camera clears to opaque black around the canvas.
#include "platform/engine/Component.h"

class CanvasScaleMode : public engine::Component {
public:
    void Awake() override { apply(); }
    void Start() override { apply(); }

    // The match weight for a screen of this size: 1 (height) when width / height, in whole
    // numbers, is 2 or more; else 0 (width).
    static float MatchFor(int screenWidth, int screenHeight);

private:
    void apply();
};
