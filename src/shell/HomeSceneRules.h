#pragma once
// The rules panel of the home screen: how the game is played, as text of the scene. Control
// names are compared exactly.
#include "shell/HomeScenePanel.h"

#include <string_view>

class HomeSceneRules : public HomeScenePanel {
public:
    void OnUIButtonClick(std::string_view btnName); // "back" closes it; every name clicks
};
