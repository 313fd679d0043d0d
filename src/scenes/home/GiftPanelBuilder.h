#pragma once
// The gifts panel of the home screen; the friends and gift lists go into Build.
class HomeSceneGift;

namespace engine {
class Element;
}

class GiftPanelBuilder {
public:
    static HomeSceneGift& Build(engine::Element& parent); // the hidden panel "GiftPanel" under parent
};
