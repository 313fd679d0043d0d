#pragma once
// Which control a press at a canvas point reaches. The top-most element there that takes
// presses wins (a picture that takes presses, a button, an input field; texts let presses
// through); the press goes to it or to the nearest control above it in the tree. A picture
// without a control, such as a panel's background, keeps presses from what lies below it.
// While a modal layer is up nothing outside it is hit, wherever the press lands.
#include "platform/engine/Engine.h"

namespace engine {
class Element;
class ScrollList;
}

namespace sdl {

class HitTester {
public:
    // The control for a press at (x, y) in canvas units; nullptr when none takes it. The
    // control may be one that does not answer now (not interactable): the press stops there.
    static engine::Element* controlAt(const engine::Engine& engine, float x, float y);
    // The top-most element at (x, y) that takes presses, control or not.
    static engine::Element* topmostAt(const engine::Engine& engine, float x, float y);
    // The top-most scrolling list with a shown row at (x, y), for the mouse wheel; nullptr when none.
    static engine::ScrollList* scrollListAt(const engine::Engine& engine, float x, float y);
};

} // namespace sdl
