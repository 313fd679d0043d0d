#pragma once
// Spoken sentences as MPEG audio: espeak-ng speaks the text (started without a shell, the text
// one argument of its own) and LAME encodes what it says. Sentences are short; longer texts are
// refused before anything runs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class SpeechSynthesizer {
public:
    static constexpr std::size_t MaxTextBytes = 200;     // a dealer's sentence, with room to spare
    static constexpr int TimeoutMilliseconds = 10000;    // espeak-ng is stopped after this long

    struct Pcm {
        int sampleRate = 0;
        int channels = 0;
        std::vector<std::int16_t> samples; // interleaved
    };

    // The espeak-ng voice for a language tag of the game ("en-US", "vi-VN", "id-ID"); nullopt
    // for a tag it does not speak.
    static std::optional<std::string> VoiceFor(std::string_view languageTag);

    // MPEG audio of the text in the voice; nullopt when espeak-ng is missing or fails. The
    // caller checks the text's length and encoding first.
    static std::optional<std::vector<std::uint8_t>> Speak(const std::string& voice, const std::string& text);

    static std::optional<Pcm> ReadWav(const std::vector<std::uint8_t>& wav); // 16-bit PCM only
    static std::vector<std::uint8_t> EncodeMpeg(const Pcm& pcm);             // MPEG-1/2 layer III
};

} // namespace server
