#pragma once
// Input for one engine. Front ends queue events at any time (a press on a control, typed text,
// the back key); the engine delivers them in the input step of the next tick, so handlers
// always run inside a frame. Components read the back key in Update. While a modal layer is up
// (engine::Modal) only what lies inside it takes a press or typing, and the back key is its own.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Element;
class Engine;
class InputField;

class Input {
public:
    bool backPressed() const { return backDown_; }      // the back key went down this frame (not taken by a modal layer)

    // Used by front ends.
    void PressBack();                                   // the back key (Escape, the console's `back`)
    void PressControl(Element& control);                // a press on a control: its Button's onClick, focus of its InputField
    void TypeText(std::string text);                    // a whole entry into the focused input field
    void TypeText(std::string text, InputField& field); // a whole entry into that field, focused or not
    InputField* focusedInput() const;                   // nullptr when none (or it was destroyed)
    void Focus(InputField* field);                      // nullptr: no focus
    bool hasPendingEvents() const { return !events_.empty() || backQueued_; }

private:
    friend class Engine;

    struct Event {
        enum class Kind { Press, Type } kind;
        std::weak_ptr<Element> control; // Type: the field typed into, when `targeted`
        std::string text;
        bool targeted = false;
    };

    void deliver(const Engine& engine);                 // the input step

    std::vector<Event> events_;
    bool backQueued_ = false;
    bool backDown_ = false;
    std::weak_ptr<Element> focused_;
};

} // namespace engine
