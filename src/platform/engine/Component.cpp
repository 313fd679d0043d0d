/*
 * Implements the component's side of the lifecycle, its routines and its timers. wake, SetEnabled
 * and the element's activation pass share enableSent_, which keeps OnEnable and OnDisable strictly
 * paired. Routines live in the component's own list, while timers are kept by the engine under
 * this component.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Log.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FailurePolicy.h"

namespace engine {

Component::~Component() {
    routines_.stopAll();
    if (engine_) engine_->unregisterComponent(*this);
}

std::shared_ptr<Element> Component::elementPtr() const { return element_->shared_from_this(); }

Engine& Component::engine() { return Engine::instance(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake only the flag is stored; wake reads it later and sends OnEnable if it is still
    // due.
    if (destroyed_ || !awoken_) return;
    if (enabled && element_->activeInHierarchy() && !enableSent_) {
        // Set before the call, so a handler that disables the component again gets its matching
        // OnDisable.
        enableSent_ = true;
        FailurePolicy::Call("OnEnable", [&] { OnEnable(); });
    } else if (!enabled && enableSent_) {
        enableSent_ = false;
        FailurePolicy::Call("OnDisable", [&] { OnDisable(); });
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && element_ && element_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // enabled_ is not tested here: a disabled component on an active element may start routines.
    if (destroyed_ || !element_ || !element_->activeInHierarchy()) {
        engine::Log::Error("a routine could not start: its element '" + (element_ ? element_->name : std::string()) +
                             "' is inactive or destroyed");
        return {};
    }
    if (!engine_) {
        engine::Log::Error("a routine could not start: no engine runs");
        return {};
    }
    return routines_.start(engine_->scheduler(), std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { routines_.stop(handle); }

void Component::StopAllCoroutines() { routines_.stopAll(); }

void Component::Invoke(std::function<void()> fn, float delay) {
    // A rate of -1 marks a single call; InvokeRepeating refuses rates of zero or less, so the two
    // cannot be confused. Without an engine, or once destroyed, the request is dropped silently.
    if (engine_ && !destroyed_) engine_->addInvocation(*this, std::move(fn), delay, -1);
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
    if (rate <= 0) {
        engine::Log::Error("InvokeRepeating needs a rate above zero");
        return;
    }
    if (engine_ && !destroyed_) engine_->addInvocation(*this, std::move(fn), delay, rate);
}

void Component::CancelInvoke() {
    if (engine_) engine_->cancelInvocations(*this);
}

bool Component::IsInvoking() const { return engine_ && engine_->invoking(*this); }

void Component::wake() {
    awoken_ = true;
    FailurePolicy::Call("Awake", [&] { Awake(); });
    // Awake may have disabled or destroyed the component, switched its element off, or already
    // caused OnEnable through SetEnabled, so each condition is tested afterwards.
    if (!destroyed_ && enabled_ && element_->activeInHierarchy() && !enableSent_) {
        enableSent_ = true;
        FailurePolicy::Call("OnEnable", [&] { OnEnable(); });
    }
}

} // namespace engine
