#pragma once
// Named audio players ("music", "fx", "voice", ...), each playing one clip at a time, once or
// in a loop. The window front end plays them for real; tests and the console record them.
#include "platform/ServiceSlot.h"

#include "platform/AudioClip.h"

#include <memory>
#include <string_view>

namespace platform {

// instance() is the process-wide device, empty until one is installed.
class AudioDevice : public ServiceSlot<AudioDevice> {
public:
    virtual ~AudioDevice() = default;

    virtual void Play(std::string_view player, std::shared_ptr<const AudioClip> clip, bool loop) = 0; // replaces what it played
    virtual void Stop(std::string_view player) = 0;
    virtual bool IsPlaying(std::string_view player) const = 0;
    virtual void SetMuted(std::string_view player, bool muted) = 0; // keeps playing silently, as a muted source does
    virtual bool IsMuted(std::string_view player) const = 0;
    // Holds every player where it is while the game is in the background (they still count as
    // playing), and goes on from there; a device that plays nothing ignores it.
    virtual void setPaused(bool /*paused*/) {}
};

} // namespace platform
