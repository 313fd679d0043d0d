#pragma once
// The gifts panel of the home screen; sending and receiving are still to come. Its badge
// `giftping` counts the gifts waiting (the badge's first child holds the number).
#include "shell/HomeScenePanel.h"

namespace engine {
class Element;
}

class HomeSceneGift : public HomeScenePanel {
public:
    // Scene data
    engine::Element* giftping = nullptr; // the gift badge on the home screen's gift control

};
