#pragma once
// The mystery-gift panel: the chest with its opening frames and the coins it throws.
class MysteryGiftAnimation;

namespace engine {
class Element;
}

class MysteryGiftPanelBuilder {
public:
    static MysteryGiftAnimation& Build(engine::Element& parent); // the hidden panel "MysterAnimationPanel" under parent
};
