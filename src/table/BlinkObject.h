#pragma once
// Makes its element blink: shown and hidden in turn, first after `blinkrate` seconds, then
// every `repeatrate` seconds, until cancelled.
#include "platform/engine/Component.h"

class BlinkObject : public engine::Component {
public:
    float blinkrate = 1;    // seconds before the first toggle
    float repeatrate = 0.5f; // seconds between toggles

    void Start() override;

    void blink();        // toggle shown and hidden
    void cancleinvoke(); // stop blinking; the element stays as it is
};
