#include "online/TextToSpeech.h"

void TextToSpeech::Awake() { instance = this; }

void TextToSpeech::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The speech request arrives with the voice service; until then the dealer is silent.
engine::Routine TextToSpeech::TexttoSpeech(std::string /*speechtext*/) { co_return; }

void TextToSpeech::Reset() { instance = nullptr; }
