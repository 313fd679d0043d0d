#pragma once
// Input for one engine. Front ends queue events at any time (a press on a control, typed text,
// the back key); the engine delivers them in the input step of the next tick, so handlers
// always run inside a frame. Components read the back key in Update.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Element;
class InputField;

class Input {
public:
    bool backPressed() const { return backDown_; }      // the back key went down this frame

    // Used by front ends.
    void PressBack();                                   // the back key (Escape, the console's `back`)
    void PressControl(Element& control);                // a press on a control: its Button's onClick, focus of its InputField
    void TypeText(std::string text);                    // a whole entry into the focused input field
    InputField* focusedInput() const;                   // nullptr when none (or it was destroyed)
    void Focus(InputField* field);                      // nullptr: no focus
    bool hasPendingEvents() const { return !events_.empty() || backQueued_; }

private:
    friend class Engine;

    struct Event {
        enum class Kind { Press, Type } kind;
        std::weak_ptr<Element> control;
        std::string text;
    };

    void deliver();                                     // the input step

    std::vector<Event> events_;
    bool backQueued_ = false;
    bool backDown_ = false;
    std::weak_ptr<Element> focused_;
};

} // namespace engine
