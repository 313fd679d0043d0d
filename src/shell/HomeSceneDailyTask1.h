#pragma once
// The daily-task list of the home screen; the tasks themselves are still to come.
#include "shell/HomeScenePanel.h"

class HomeSceneDailyTask1 : public HomeScenePanel {
public:
    // Display and Hide as every panel.
};
