/*
 * Turns a sentence into sound. TexttoSpeech checks the sound setting and the service address,
 * builds the request address and waits for GetAudioClip, which downloads, checks and plays the
 * answer. Failed requests and answers that are not audio are logged and end in silence. The audio
 * player is looked up in Start, so an answer can be heard only after that.
 */
#include "online/TextToSpeech.h"

#include "wire/ServicePaths.h"
#include "platform/AudioClip.h"
#include "platform/HttpClient.h"
#include "platform/TextEncoding.h"
#include "platform/AudioSource.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"

#include <memory>

void TextToSpeech::Awake() { instance = this; }

void TextToSpeech::Start() {
    instance = this;
    speech = element().GetComponent<platform::AudioSource>();
}

void TextToSpeech::OnDestroy() {
    // A newer component may have taken over instance already; destroying the older one must not
    // clear it.
    if (instance == this) instance = nullptr;
}

std::string TextToSpeech::LanguageTag(int languageIndex) {
    switch (languageIndex) {
    case 1: return "vi-VN";
    case 2: return "id-ID";
    default: return "en-US";
    }
}

std::string TextToSpeech::RequestAddress(std::string_view base, std::string_view languageTag, std::string_view sentence) {
    std::string url(base);
    if (!url.empty() && url.back() != '/') url += '/';
    // The sentence is escaped: "You win." as it stands would not be a valid address.
    return url + std::string(wire::ServicePaths::speech) + "?ie=UTF-8&tl=" + std::string(languageTag) + "&client=tw-ob&q=" + platform::PercentEncoded(sentence);
}

bool TextToSpeech::LooksLikeMpeg(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 3 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') return true;
    // An MPEG frame starts with eleven set bits: 0xFF, then the top three of the next byte. 0xFB &
    // 0xE0 is 0xE0 and passes; 0x1B & 0xE0 is 0 and fails.
    return bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

engine::Routine TextToSpeech::TexttoSpeech(std::string speechtext) {
    if (!LocalPlayer::isSoundEnabled) co_return;
    if (serviceAddress.empty()) co_return; // no speech service configured
    const std::string url = RequestAddress(serviceAddress, LanguageTag(LocalPlayer::Languageindex), speechtext);
    co_await StartCoroutine(GetAudioClip(url));
}

engine::Routine TextToSpeech::GetAudioClip(std::string url) {
    // Taken before the request is sent, so the limit covers the whole wait for the answer.
    const double requestTime = engine().realtimeSinceStartup();
    auto request = platform::HttpClient::instance().Send(
        platform::HttpRequest::Get(std::move(url)).expecting(platform::HttpRequest::Expect::Audio));
    co_await request;

    if (request->isNetworkError()) {
        GameVar::LogString("Text to speech response failed : " + request->error());
        co_return;
    }
    // A server error or anything else that is not audio fails as the answer is read.
    const auto bytes = request->bytes();
    if (request->isHttpError() || !LooksLikeMpeg(bytes)) {
        const std::string why = request->isHttpError() ? "HTTP status " + std::to_string(request->responseCode()) : "the answer is not MPEG audio";
        GameVar::LogString("Exception in text to speech :" + why);
        co_return;
    }
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = "speech";
    clip->encoded.assign(bytes.begin(), bytes.end());
    if (!speech) co_return;
    speech->clip = std::move(clip);
    // A late clip is still stored in the player but not started: 2.9 seconds plays, exactly 3 does
    // not.
    if (engine().realtimeSinceStartup() - requestTime < AnswerLimitSeconds) speech->Play();
}

void TextToSpeech::StopAudio() {
    if (speech) speech->Stop();
    // Stopping the player is not enough: a download still under way would start speaking once it
    // arrived.
    StopAllCoroutines();
}

