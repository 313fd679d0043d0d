#pragma once
// Tells the player, in the scene's own dialog, when progress cannot be saved and when a damaged
// save was set aside, and keeps retrying a save that failed. Each scene's GeneralFX runs one every
// frame, so a notice the player has not answered yet shows again in the next scene.
#include "state/ClassWide.h"

#include <string>

class GeneralFX;

class SaveNotice {
public:
    static constexpr double RetrySeconds = 5; // real time between tries of a failing save
    static constexpr const char* CannotSaveMessage = "Your progress cannot be saved right now. The game keeps trying.";
    static constexpr const char* SetAsideMessage = "A damaged save was set aside as "; // then the copy's file name
    static constexpr const char* OtherLayoutMessage = "A save the game cannot write to was set aside as ";

    // What the player is told of a copy set aside: its name, and what of it was kept.
    static std::string SetAsideText(const std::string& copy, int kept, bool otherLayout);

    void Update(GeneralFX& fx);

private:
    static inline state::ClassWide<bool> failureAnswered = false; // the player answered the notice of this failure
    static inline state::ClassWide<std::string> setAsideAnswered; // the copy whose notice the player answered

    bool failureShown_ = false;   // in this scene
    std::string setAsideShown_;   // in this scene
    double nextRetry_ = 0;
};
