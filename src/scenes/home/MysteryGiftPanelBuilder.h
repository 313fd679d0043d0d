#pragma once
// The mystery-gift panel of the home screen; the chest and its prize go into Build.
class MysteryGiftAnimation;

namespace engine {
class Element;
}

class MysteryGiftPanelBuilder {
public:
    static MysteryGiftAnimation& Build(engine::Element& parent); // the hidden panel "MysterAnimationPanel" under parent
};
