#pragma once
// A small mixing desk for the game's sounds: a buffer of float samples that notes, plucks,
// bells, clicks and noise bursts are added into, then turned into a 16-bit clip.
#include "platform/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace art {

class Synth {
public:
    static constexpr int Rate = 22050;

    explicit Synth(float seconds);

    // A tone of frequency hz from `at` for `length` seconds, attack then exponential decay
    // with time constant `decay`; `harmonics` adds overtones for a bell or organ colour.
    void tone(float at, float length, float hz, float gain, float decay, int harmonics = 1, float attack = 0.004f);
    // A pitch sweep from hz0 to hz1 (buzzers, whooshes).
    void sweep(float at, float length, float hz0, float hz1, float gain, bool square = false);
    // Noise shaped by an envelope and a one-pole filter (0 dark .. 1 bright): swishes, clicks.
    void noise(float at, float length, float gain, float brightness, float decay, std::uint32_t seed = 1);

    static float note(int semitonesFromA4); // equal-tempered frequency

    // The clip, peak-normalised to `peak` of full scale; faded at its ends unless it loops.
    std::shared_ptr<const platform::AudioClip> clip(std::string name, float peak = 0.7f, bool loops = false) const;

private:
    std::size_t index(float seconds) const;
    std::vector<float> s_;
};

} // namespace art
