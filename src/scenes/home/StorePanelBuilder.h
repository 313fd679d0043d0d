#pragma once
// The chip store's panel: the balance, one tile per chip pack with its price control
// ("buy0", "buy1", ...) and the hidden restore control.
class HomeSceneStore;

namespace engine {
class Element;
}

class StorePanelBuilder {
public:
    static HomeSceneStore& Build(engine::Element& parent); // the hidden panel "StorePanel" under parent
};
