/*
 * Passes an element's play, stop and mute on to the shared audio device, under an id that keeps
 * sources from replacing each other's clips.
 */
#include "platform/AudioSource.h"

#include "platform/AudioDevice.h"

#include <atomic>

namespace platform {
namespace {

std::string nextPlayerId() {
    static std::atomic<unsigned long> counter{0};
    return "AudioSource#" + std::to_string(++counter);
}

} // namespace

AudioSource::AudioSource() : playerId_(nextPlayerId()) {}

void AudioSource::Play() {
    if (!clip) return;
    auto& device = AudioDevice::instance();
    device.Play(playerId_, clip, loop);
    // Mute is sent with each start and remembered, so Update calls the device only when the flag
    // has changed since.
    device.SetMuted(playerId_, mute);
    appliedMute_ = mute;
}

void AudioSource::Stop() { AudioDevice::instance().Stop(playerId_); }

bool AudioSource::isPlaying() const { return AudioDevice::instance().IsPlaying(playerId_); }

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    if (mute != appliedMute_) {
        AudioDevice::instance().SetMuted(playerId_, mute);
        appliedMute_ = mute;
    }
}

} // namespace platform
