/*
 * Mixes sounds in one mono float buffer and turns the result into a 16-bit clip. The tone, sweep
 * and noise calls add to what is already there, so sounds may overlap and come in any order;
 * samples past the buffer's end are dropped. The clip step scales the whole mix by its loudest
 * sample, so a gain counts only relative to the others.
 */
#include "art/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

// A zero or negative length still gives 220 samples, so the buffer is never empty.
Synth::Synth(float seconds) : s_(static_cast<std::size_t>(std::max(0.01f, seconds) * Rate), 0.0f) {}

std::size_t Synth::index(float seconds) const { return static_cast<std::size_t>(std::max(0.0f, seconds) * Rate); }

float Synth::note(int semitones) { return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); }

void Synth::tone(float at, float length, float hz, float gain, float decay, int harmonics, float attack) {
    const std::size_t first = index(at), count = index(length);
    const float twoPi = 2 * std::numbers::pi_v<float>;
    for (std::size_t i = 0; i < count && first + i < s_.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        // Linear attack, exponential decay (37% left at t = decay) and a 10 ms release, without
        // which a tone still ringing at its end would click.
        const float env = std::min(1.0f, t / attack) * std::exp(-t / decay) * std::min(1.0f, (length - t) / 0.01f);
        float v = 0;
        for (int h = 1; h <= harmonics; ++h) v += std::sin(twoPi * hz * static_cast<float>(h) * t) / static_cast<float>(h * h);
        s_[first + i] += v * env * gain;
    }
}

void Synth::sweep(float at, float length, float hz0, float hz1, float gain, bool square) {
    const std::size_t first = index(at), count = index(length);
    float phase = 0;
    for (std::size_t i = 0; i < count && first + i < s_.size(); ++i) {
        const float t = static_cast<float>(i) / Rate, k = t / length;
        // The phase is summed in cycles; the sine of frequency times t would make a 200 to 400 Hz
        // sweep end at 600.
        phase += (hz0 + (hz1 - hz0) * k) / Rate;
        float v = std::sin(2 * std::numbers::pi_v<float> * phase);
        if (square) v = std::clamp(v * 3.0f, -1.0f, 1.0f) * 0.6f;
        const float env = std::min(1.0f, t / 0.005f) * std::min(1.0f, (length - t) / 0.03f);
        s_[first + i] += v * env * gain;
    }
}

void Synth::noise(float at, float length, float gain, float brightness, float decay, std::uint32_t seed) {
    const std::size_t first = index(at), count = index(length);
    // The + 1 keeps seed 0 from giving state 0, which the shifts below could never leave.
    std::uint32_t x = seed * 2654435761u + 1;
    float low = 0;
    for (std::size_t i = 0; i < count && first + i < s_.size(); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const float white = static_cast<float>(x & 0xFFFF) / 32768.0f - 1.0f;
        low += (white - low) * std::clamp(brightness, 0.02f, 1.0f);
        const float t = static_cast<float>(i) / Rate;
        const float env = std::min(1.0f, t / 0.002f) * std::exp(-t / decay);
        s_[first + i] += low * env * gain;
    }
}

std::shared_ptr<const platform::AudioClip> Synth::clip(std::string name, float peak, bool loops) const {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = Rate;
    clip->channels = 1;
    float top = 0;
    for (float v : s_) top = std::max(top, std::abs(v));
    // A silent mix gets scale 0 instead of a division by zero.
    const float scale = top > 0 ? peak / top : 0;
    clip->samples.resize(s_.size());
    // The last 220 samples (10 ms) fade out, or the last quarter of a very short clip; in a loop
    // the dip would be heard at every repeat.
    const std::size_t fade = loops ? 0 : std::min<std::size_t>(s_.size() / 4, Rate / 100);
    for (std::size_t i = 0; i < s_.size(); ++i) {
        float v = s_[i] * scale;
        if (fade > 0 && i >= s_.size() - fade) v *= static_cast<float>(s_.size() - i) / static_cast<float>(fade);
        clip->samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return clip;
}

} // namespace art
