#pragma once
// Marks an element as a modal layer: while it is active, presses, typing and the back key reach
// only what lies inside it, whatever the source (a click, a key, the console). Several may be
// up at once; the one drawn last (latest in draw order) holds the screen. A front end dims
// everything drawn before it over the whole window.
#include "platform/engine/Component.h"

#include <functional>

namespace engine {

class Element;
class Engine;

// A dialog's own behaviour may derive from it.
class Modal : public Component {
public:
    std::function<void()> onBack;    // the back key while this holds the screen; empty: back does nothing
    Element* firstFocus = nullptr;   // where the keyboard's focus goes when it opens; nullptr: its first control

    // The element of the modal layer that holds the screen now; nullptr when none is up.
    static Element* Top(const Engine& engine);
    // Whether a press, a key or typing may reach `element` now: no layer is up, or it lies inside the top one.
    static bool Reaches(const Engine& engine, const Element& element);
    static bool Inside(const Element& element, const Element* layer); // layer null: true
};

} // namespace engine
