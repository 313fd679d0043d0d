#pragma once
// The fixed-rate blink: shown and hidden in turn, first after 1 s, then every 0.5 s.
#include "platform/engine/Component.h"

class Blinkeobject : public engine::Component {
public:
    static constexpr float FirstBlink = 1;
    static constexpr float Repeat = 0.5f;

    void Start() override;

    void blink();        // toggle shown and hidden
    void cancleinvoke(); // stop blinking; the element stays as it is
};
