#pragma once
// The dealer's voice: speaks the settlement's result lines in the chosen language.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

#include <string>

class TextToSpeech : public engine::Component {
public:
    static inline TextToSpeech* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    virtual engine::Routine TexttoSpeech(std::string speechtext); // the settlement starts it and does not wait

    static void Reset();
};
