#pragma once
// The slot-bonus panel: the machine, its reel of amounts behind the win line, the balance, and
// the "bouns" (roll) and "back" controls.
class HomeSceneBouns;

namespace engine {
class Element;
}

class BonusPanelBuilder {
public:
    static HomeSceneBouns& Build(engine::Element& parent); // the hidden panel "BounsPanel" under parent
};
