#pragma once
// The spin-wheel panel: the wheel with its twelve amounts, the pointer, the spin and cancel
// controls, and the panel's closing and idle animations.
class SpinWheelAnimation;

namespace engine {
class Element;
}

class SpinWheelPanelBuilder {
public:
    static SpinWheelAnimation& Build(engine::Element& parent); // the hidden panel "SpinwheelPanel" under parent
};
