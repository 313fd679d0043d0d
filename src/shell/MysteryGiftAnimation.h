#pragma once
// The mystery-gift chest of the home screen; its opening and prize are still to come.
#include "shell/HomeScenePanel.h"

class MysteryGiftAnimation : public HomeScenePanel {
public:
    // Display and Hide as every panel.
};
