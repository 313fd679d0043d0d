#pragma once
// What every home-screen panel offers: Display() shows it and sets isActive, Hide() hides it and
// clears the flag; the back key reads isActive. Panels whose own behaviour is not built yet are
// this and nothing more, and their element tree says so to the player.
#include "platform/engine/Component.h"

namespace engine {
class Element;
}

class HomeScenePanel : public engine::Component {
public:
    bool isActive = false;            // the panel is shown

    // Scene data
    engine::Element* Panel = nullptr; // what Display shows and Hide hides; the component lives on

    virtual void Display();
    virtual void Hide();
};
