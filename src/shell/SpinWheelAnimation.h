#pragma once
// The spin wheel of the home screen; the wheel itself is still to come.
#include "shell/HomeScenePanel.h"

class SpinWheelAnimation : public HomeScenePanel {
public:
    // Display and Hide as every panel.
};
