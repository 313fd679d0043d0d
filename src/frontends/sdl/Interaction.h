#pragma once
// What the player is doing with the pointer and the keyboard, as the renderer shows it: the
// control under the pointer, the one held down, and the text being typed into a field.
#include <memory>
#include <string>

namespace engine {
class Element;
class InputField;
} // namespace engine

namespace sdl {

struct Interaction {
    std::weak_ptr<engine::Element> hovered;   // a pressable control under the pointer
    std::weak_ptr<engine::Element> pressed;   // the control the pointer went down on
    const engine::InputField* editing = nullptr; // the focused field while typing
    std::string editText;                     // what has been typed so far
    bool caretShown = true;
};

} // namespace sdl
