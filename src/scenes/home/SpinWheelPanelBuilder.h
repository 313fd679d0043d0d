#pragma once
// The spin-wheel panel of the home screen; the wheel goes into Build.
class SpinWheelAnimation;

namespace engine {
class Element;
}

class SpinWheelPanelBuilder {
public:
    static SpinWheelAnimation& Build(engine::Element& parent); // the hidden panel "SpinwheelPanel" under parent
};
