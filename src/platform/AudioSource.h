#pragma once
// An audio player on an element: plays one clip, once or looping, through the process's
// platform::AudioDevice, on a player id of its own.
#include "platform/AudioClip.h"
#include "platform/engine/Component.h"

#include <memory>
#include <string>

namespace platform {

class AudioSource : public engine::Component {
public:
    AudioSource();

    std::shared_ptr<const platform::AudioClip> clip;
    bool loop = false;
    bool mute = false;                          // applied at Play and by Update
    float volume = 1;                           // 0..1; kept for the window's mixer
    bool playOnAwake = false;

    void Play();                                // (re)start clip from its beginning
    void Stop();
    bool isPlaying() const;
    const std::string& playerId() const { return playerId_; } // unique per source

    void Awake() override;
    void Update() override;
    void OnDisable() override { if (isPlaying()) Stop(); }  // an inactive source is silent
    void OnDestroy() override { if (isPlaying()) Stop(); }

private:
    std::string playerId_;
    bool appliedMute_ = false;
};

} // namespace platform
