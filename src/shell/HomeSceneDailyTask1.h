#pragma once
// The daily-task panel of the home screen: one row per task of the day, each with its claim.
#include "platform/engine/Prefab.h"
#include "shell/HomeScenePanel.h"

class HomeSceneDailyTask1 : public HomeScenePanel {
public:
    static constexpr const char* ClaimControlPrefix = "claimtask"; // rows' claim controls: claimtask1 .. claimtask4

    // Scene data
    engine::Element* DailytaskBarContainer = nullptr; // where the rows go
    engine::Prefab DailyTaskBar;                      // one row, with a DailyTaskBar component
    float RowSpacing = 150;                           // rows go down from the container's place

    void Display() override; // opens the panel with finished tasks made claimable
    void Hide() override;
    void ShowDailyTask();    // the rows anew
};
