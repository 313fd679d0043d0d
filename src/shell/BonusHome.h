#pragma once
// What the timed bonuses tell the home screen after they pay: the new balance to show, the
// bonus controls to check again, and where their toasts appear. Each call tolerates a scene
// without a home screen.
#include <string>

namespace engine {
class Element;
}

class BonusHome {
public:
    static void Toast(const std::string& message, float seconds, engine::Element* fallbackParent); // in the home's toast area
    static void Refresh();     // the player summary, then the mystery-gift and wheel controls
    static void BonusTaken();  // the slot bonus is no longer ready: the countdown picture
    static engine::Element* Balance();        // the home screen's balance, where coins fly; nullptr without one
    static engine::Element* MysteryControl(); // the home screen's mystery-gift control; nullptr without one
};
