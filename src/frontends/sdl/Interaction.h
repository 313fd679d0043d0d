#pragma once
// What the player is doing with the pointer and the keyboard, as the renderer shows it: the
// control under the pointer, the one held down, the keyboard's focus, the text being typed into
// a field and the help over the screen.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Element;
class InputField;
} // namespace engine

namespace sdl {

struct Interaction {
    std::weak_ptr<engine::Element> hovered;   // a pressable control under the pointer
    std::weak_ptr<engine::Element> pressed;   // the control the pointer went down on
    std::weak_ptr<engine::Element> focused;   // the keyboard's focus, ringed while it is reachable
    engine::InputField* editing = nullptr; // the focused field while typing
    std::string editText;                     // what has been typed so far
    bool caretShown = true;
    std::vector<std::string> help;            // lines of the key help; empty: not shown
};

} // namespace sdl
