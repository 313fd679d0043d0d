#pragma once
// Keeps its element's children shown exactly while `other` is hidden: the "come back later"
// face of a control that hides itself when it cannot be used.
#include "platform/engine/Component.h"

namespace engine {
class Element;
}

class ShownWhileHidden : public engine::Component {
public:
    engine::Element* other = nullptr; // scene data
    engine::Element* shown = nullptr; // scene data: what appears while `other` is hidden

    void Update() override;
};
