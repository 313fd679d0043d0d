#pragma once
// A pressable control. A press (from a front end, through Input) calls the onClick listeners
// while the button is interactable, enabled and active in the hierarchy.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

class Button : public Component {
public:
    Button() { SkipFrameUpdates(); }

    Event<> onClick;
    bool interactable = true;

    bool pressable() const { return interactable && isActiveAndEnabled(); } // a press would reach onClick
};

} // namespace engine
