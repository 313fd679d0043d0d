/*
 * Keeps a map of players by name and a list of events, so playback can be checked without sound.
 * Play and Stop change a player's clip and add an event, while Advance lets unlooped clips run out
 * on simulated time. A player counts as playing exactly while it holds a clip; the queries read
 * that state or filter the events.
 */
#include "platform/RecordingAudioDevice.h"

#include <algorithm>
#include <utility>

namespace platform {

const RecordingAudioDevice::Player* RecordingAudioDevice::find(std::string_view player) const {
    auto it = players_.find(player);
    return it != players_.end() ? &it->second : nullptr;
}

void RecordingAudioDevice::Play(std::string_view player, std::shared_ptr<const AudioClip> clip, bool loop) {
    // Creates the player on first use. A mute set earlier survives, since only the clip, its
    // remaining time and the loop flag are replaced.
    auto& p = players_[std::string(player)];
    // The name is copied here because the clip is moved from below.
    const std::string name = clip ? clip->name : std::string();
    p.remaining = clip ? clip->seconds() : 0.0;
    p.clip = std::move(clip);
    p.loop = loop;
    if (!p.clip) return; // playing nothing is how a player is told to be quiet without a stop
    events_.push_back({loop ? Event::Kind::Loop : Event::Kind::Play, std::string(player), name});
}

void RecordingAudioDevice::Stop(std::string_view player) {
    auto it = players_.find(player);
    std::string clip;
    if (it != players_.end() && it->second.clip) {
        clip = it->second.clip->name;
        it->second.clip.reset();
    }
    // Recorded for an unknown player too, without adding that player to the map.
    events_.push_back({Event::Kind::Stop, std::string(player), clip});
}

bool RecordingAudioDevice::IsPlaying(std::string_view player) const {
    const Player* p = find(player);
    return p && p->clip;
}

void RecordingAudioDevice::SetMuted(std::string_view player, bool muted) { players_[std::string(player)].muted = muted; }

bool RecordingAudioDevice::IsMuted(std::string_view player) const {
    const Player* p = find(player);
    return p && p->muted;
}

void RecordingAudioDevice::Advance(double seconds) {
    for (auto& [name, p] : players_) {
        if (!p.clip || p.loop) continue;
        // A 2-second clip has 0.5 left after Advance(1.5) and ends at Advance(0.5). Running out
        // records no Stop event.
        p.remaining -= seconds;
        if (p.remaining <= 0.0) p.clip.reset();
    }
}

std::vector<RecordingAudioDevice::Event> RecordingAudioDevice::events(std::string_view player) const {
    std::vector<Event> result;
    std::copy_if(events_.begin(), events_.end(), std::back_inserter(result), [player](const Event& e) { return e.player == player; });
    return result;
}

int RecordingAudioDevice::TimesStarted(std::string_view clip) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                          [clip](const Event& e) { return e.clip == clip && e.kind != Event::Kind::Stop; }));
}

std::string RecordingAudioDevice::CurrentClip(std::string_view player) const {
    const Player* p = find(player);
    return p && p->clip ? p->clip->name : std::string();
}

} // namespace platform
