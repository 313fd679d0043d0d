#pragma once
// The slot-bonus panel of the home screen; the slot machine goes into Build.
class HomeSceneBouns;

namespace engine {
class Element;
}

class BonusPanelBuilder {
public:
    static HomeSceneBouns& Build(engine::Element& parent); // the hidden panel "BounsPanel" under parent
};
