#pragma once
// A toast that fades in while sliding down, holds for `duration` seconds and fades out, then
// removes itself. Its own controls start it, skip to the hold, or dismiss it.
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class Toast : public engine::Component {
public:
    float duration = 2;             // seconds fully visible between the fades
    engine::Color curToastColor;    // background colour, captured at start
    engine::Color curTextColor;     // text colour (first child), captured at start
    bool fadingIn = false;
    bool fadingOut = false;

    void Start() override;
    void Update() override;

    void startToast(); // begin the fade-in
    void waitFunc();   // skip to the hold
    void clicked();    // begin the fade-out at once

private:
    engine::Routine hold();
    void applyColors();
};
