#pragma once
// The feedback chat of the home screen; the chat itself is still to come.
#include "shell/HomeScenePanel.h"

class HomeSceneFeedback : public HomeScenePanel {
public:
    // Display and Hide as every panel.
};
