#pragma once
// The handler a settled round passes to LocalPlayer::AppendProgress: pays the level-up bonus,
// lets the table redraw its balance, starts the reward check and congratulates the player.
#include <functional>

class LevelUpHandler {
public:
    // Runs the whole level-up once; `redrawBalance` refreshes the table's balance text (may be empty).
    static void OnLevelUp(const std::function<void()>& redrawBalance);
    // The handler bound to one table, ready for AppendProgress.
    static std::function<void()> For(std::function<void()> redrawBalance);
};
