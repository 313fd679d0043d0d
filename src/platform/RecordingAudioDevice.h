#pragma once
// An audio device that plays nothing and remembers everything: each Play (once or looped) and
// stop, per player and clip. Tests assert on it; the console front end shows it. A clip played
// once ends after its length has passed through Advance(); clips of unknown length end at the
// first Advance().
#include "platform/AudioDevice.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

class RecordingAudioDevice : public AudioDevice {
public:
    struct Event {
        enum class Kind { Play, Loop, Stop };
        Kind kind;
        std::string player;
        std::string clip; // the clip started or stopped; empty for a stop of an idle player
    };

    void Play(std::string_view player, std::shared_ptr<const AudioClip> clip, bool loop) override;
    void Stop(std::string_view player) override;
    bool IsPlaying(std::string_view player) const override;
    void SetMuted(std::string_view player, bool muted) override;
    bool IsMuted(std::string_view player) const override;

    void Advance(double seconds);                                       // let time pass for the players
    const std::vector<Event>& events() const { return events_; }       // everything, in order
    std::vector<Event> events(std::string_view player) const;          // one player's events
    int TimesStarted(std::string_view clip) const;                     // plays and loops of a clip, on any player
    std::string CurrentClip(std::string_view player) const;            // what it plays now; empty when idle
    void Clear() { events_.clear(); }                                   // forget the events, keep the players

private:
    struct Player {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool muted = false;
        double remaining = 0.0;
    };

    const Player* find(std::string_view player) const;

    std::map<std::string, Player, std::less<>> players_;
    std::vector<Event> events_;
};

} // namespace platform
