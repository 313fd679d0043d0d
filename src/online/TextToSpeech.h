#pragma once
// The dealer's voice: fetches the settlement's result line as spoken MPEG audio from a web
// text-to-speech service, in the player's language, and plays it on its own audio player unless
// the answer took 3 seconds or more. Lives with the table's scene.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "state/ClassWide.h"

#include <span>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class AudioSource;
} // namespace platform

class TextToSpeech : public engine::Component {
public:
    static inline state::ClassWide<TextToSpeech*> instance = nullptr;

    // Scheme and host of the speech service (e.g. "http://127.0.0.1:8080/"), set by the
    // composition root; empty: the dealer stays silent.
    static inline state::ClassWide<std::string> serviceAddress;
    static constexpr double AnswerLimitSeconds = 3; // an answer that took longer is not played

    platform::AudioSource* speech = nullptr; // the player on this component's element, found at start

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    virtual engine::Routine TexttoSpeech(std::string speechtext); // the settlement starts it and does not wait
    engine::Routine GetAudioClip(std::string url);
    void StopAudio();                                             // silence, and every routine of this component

    static std::string LanguageTag(int languageIndex);            // "vi-VN", "id-ID", else "en-US"
    static std::string RequestAddress(std::string_view base, std::string_view languageTag, std::string_view sentence);
    static bool LooksLikeMpeg(std::span<const std::uint8_t> bytes); // an ID3 tag or an MPEG audio frame first
};
