#include "platform/engine/Input.h"

#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/FailurePolicy.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Log.h"
#include "platform/engine/Modal.h"

namespace engine {

void Input::PressBack() { backQueued_ = true; }

void Input::PressControl(Element& control) { events_.push_back({Event::Kind::Press, control.weak_from_this(), {}}); }

void Input::TypeText(std::string text) { events_.push_back({Event::Kind::Type, {}, std::move(text)}); }

void Input::TypeText(std::string text, InputField& field) {
    events_.push_back({Event::Kind::Type, field.elementPtr(), std::move(text), true});
}

InputField* Input::focusedInput() const {
    auto element = focused_.lock();
    if (!element || element->destroyed()) return nullptr;
    return element->GetComponent<InputField>();
}

void Input::Focus(InputField* field) {
    if (field) focused_ = field->elementPtr();
    else focused_.reset();
}

void Input::deliver(const Engine& engine) {
    backDown_ = backQueued_;
    backQueued_ = false;
    if (backDown_) {
        if (Element* layer = Modal::Top(engine)) {
            backDown_ = false; // the screen below does not hear it
            if (auto* modal = layer->GetComponent<Modal>(); modal && modal->onBack)
                FailurePolicy::Call("a modal layer's back key", [&] { modal->onBack(); });
        }
    }
    if (events_.empty()) return;
    auto events = std::move(events_);
    events_.clear();
    for (auto& event : events) {
        if (event.kind == Event::Kind::Type) {
            InputField* field = focusedInput();
            if (event.targeted) {
                auto target = event.control.lock();
                field = target && !target->destroyed() ? target->GetComponent<InputField>() : nullptr;
            }
            if (field && field->interactable && field->isActiveAndEnabled() && Modal::Reaches(engine, field->element()))
                FailurePolicy::Call("typing into an input field", [&] { field->Submit(event.text); });
            continue;
        }
        auto control = event.control.lock();
        if (!control || !control->activeInHierarchy()) continue;
        // Checked at each press: the one before may just have opened a dialog.
        if (!Modal::Reaches(engine, *control)) {
            Log::Info("a press under a modal layer is refused: " + control->name);
            continue;
        }
        if (auto* field = control->GetComponent<InputField>(); field && field->interactable && field->isActiveAndEnabled())
            Focus(field);
        if (auto* button = control->GetComponent<Button>(); button && button->pressable())
            FailurePolicy::Call("a button's onClick", [&] { button->onClick.Invoke(); });
    }
}

} // namespace engine
