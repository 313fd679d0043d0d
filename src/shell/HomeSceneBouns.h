#pragma once
// The slot-bonus panel of the home screen; its slot machine is still to come.
#include "shell/HomeScenePanel.h"

class HomeSceneBouns : public HomeScenePanel {
public:
    // Display and Hide as every panel.
};
