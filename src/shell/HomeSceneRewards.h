#pragma once
// The reward milestones of the home screen; the milestones themselves are still to come.
#include "shell/HomeScenePanel.h"

class HomeSceneRewards : public HomeScenePanel {
public:
    void InitilizerewardData() {} // fills the milestone rows from the reward data; nothing to fill yet
};
