#include "scenes/SceneClips.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

std::shared_ptr<const platform::AudioClip> tone(std::string name, float frequency, float seconds) {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = 22050;
    const int count = static_cast<int>(seconds * static_cast<float>(clip->sampleRate));
    clip->samples.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(clip->sampleRate);
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(count); // no click at the end
        clip->samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(6000.0f * fade * std::sin(2.0f * std::numbers::pi_v<float> * frequency * t));
    }
    return clip;
}

} // namespace

std::vector<std::shared_ptr<const platform::AudioClip>> SceneClips::All() {
    static const std::vector<std::shared_ptr<const platform::AudioClip>> clips = {
        tone("buttonclick", 880, 0.06f),
        tone("1. Button Click", 990, 0.06f),
        tone("popup", 660, 0.15f),
        tone("leveluppop", 1320, 0.4f),
        tone("close_button_sound", 520, 0.08f),
        tone("dealing_card", 1500, 0.05f),
        tone("chips_final", 1200, 0.08f),
        tone("nocoin", 220, 0.2f),
        tone("bonus", 740, 1.0f),
        tone("spinwheelfast", 1000, 0.5f),
        tone("spinwheelmid", 800, 0.5f),
        tone("spinwheelslow", 600, 0.5f),
        tone("cheatbox", 560, 0.6f),
        tone("lobby_sound2", 330, 2.0f),
        tone("lobby_sound", 294, 2.0f),
    };
    return clips;
}
