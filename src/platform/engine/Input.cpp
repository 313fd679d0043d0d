/*
 * Queues presses and typed entries, and hands them out in arrival order when deliver() runs.
 * Controls and the focused element are held by weak pointer, so one that is gone by then is
 * skipped rather than kept alive. A press can move the focus, which decides where later text of
 * the same batch lands.
 */
#include "platform/engine/Input.h"

#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/FailurePolicy.h"
#include "platform/engine/InputField.h"

namespace engine {

void Input::PressBack() { backQueued_ = true; }

void Input::PressControl(Element& control) { events_.push_back({Event::Kind::Press, control.weak_from_this(), {}}); }

void Input::TypeText(std::string text) { events_.push_back({Event::Kind::Type, {}, std::move(text)}); }

InputField* Input::focusedInput() const {
    auto element = focused_.lock();
    if (!element || element->destroyed()) return nullptr;
    return element->GetComponent<InputField>();
}

void Input::Focus(InputField* field) {
    if (field) focused_ = field->elementPtr();
    else focused_.reset();
}

void Input::deliver() {
    // Two back presses before one delivery count as one, and the next delivery clears the flag
    // unless the key was queued again.
    backDown_ = backQueued_;
    backQueued_ = false;
    if (events_.empty()) return;
    // The batch is taken out first, so an event queued by a handler waits for the next delivery
    // and cannot disturb this loop.
    auto events = std::move(events_);
    events_.clear();
    for (auto& event : events) {
        if (event.kind == Event::Kind::Type) {
            InputField* field = focusedInput();
            if (field && field->interactable && field->isActiveAndEnabled())
                FailurePolicy::Call("typing into an input field", [&] { field->Submit(event.text); });
            continue;
        }
        auto control = event.control.lock();
        if (!control || !control->activeInHierarchy()) continue;
        if (auto* field = control->GetComponent<InputField>(); field && field->interactable && field->isActiveAndEnabled())
            Focus(field);
        if (auto* button = control->GetComponent<Button>(); button && button->pressable())
            FailurePolicy::Call("a button's onClick", [&] { button->onClick.Invoke(); });
    }
}

} // namespace engine
