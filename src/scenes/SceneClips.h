#pragma once
// The sound clips every scene's feedback service carries, by the names the game plays them by.
// They are synthesized once per process by the sound bank.
#include "platform/AudioClip.h"

#include <memory>
#include <vector>

class SceneClips {
public:
    static std::vector<std::shared_ptr<const platform::AudioClip>> All(); // every clip, one list shared by the scenes
};
