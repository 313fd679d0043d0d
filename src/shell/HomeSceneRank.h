#pragma once
// The leaderboards of the home screen; the lists are still to come.
#include "shell/HomeScenePanel.h"

class HomeSceneRank : public HomeScenePanel {
public:
    // Display and Hide as every panel.
};
