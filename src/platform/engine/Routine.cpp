/*
 * Passes control between coroutine frames: a wait hands the frame to the scheduler, a child runs
 * in its parent's place, and a finished child resumes that parent. Parent and child share one
 * RoutineState, whose leaf_ follows the innermost frame.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/FailurePolicy.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/RoutineState.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // The exchange empties the source, so two Routines never destroy the same frame.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::WaitAwaiter::await_suspend(Handle h) {
    RoutineState* state = h.promise().state;
    if (state && state->scheduler_) state->scheduler_->suspend(*state, h, std::move(wait));
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) {
    auto& promise = child.handle_.promise();
    promise.state = parent.promise().state;
    promise.continuation = parent;
    if (promise.state) promise.state->leaf_ = child.handle_;
    return child.handle_; // the child runs now, up to its first wait
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    RoutineState* state = promise.state;
    // After a failure or a stop the parent must not continue; the no-op handle returns control to
    // whoever resumed the routine.
    if (promise.continuation && state && !state->failed_ && !state->stopped_) {
        state->leaf_ = promise.continuation;
        return promise.continuation; // back to the parent that awaited this child
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    if (state) state->failed_ = true; // the whole routine ends here, parents included
    // Report may throw out of here, so failed_ has to be set before it.
    FailurePolicy::Report("a routine");
}

} // namespace engine
