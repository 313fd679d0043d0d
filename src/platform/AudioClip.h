#pragma once
// A sound the game can play: synthesized samples, or encoded bytes (e.g. a downloaded MPEG)
// that the audio device decodes.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    std::string name;                  // e.g. "buttonclick"
    int sampleRate = 44100;            // samples per second per channel
    int channels = 1;
    std::vector<std::int16_t> samples; // interleaved PCM; empty for encoded clips
    std::vector<std::uint8_t> encoded; // e.g. MPEG bytes; empty for PCM clips

    // Length of the PCM samples; 0 when unknown (encoded clips, empty clips).
    double seconds() const {
        if (samples.empty() || sampleRate <= 0 || channels <= 0) return 0.0;
        return static_cast<double>(samples.size()) / (static_cast<double>(sampleRate) * channels);
    }
};

} // namespace platform
