#include "platform/engine/RoutineList.h"

#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/RoutineState.h"

#include <algorithm>

namespace engine {

RoutineList::~RoutineList() { stopAll(); }

RoutineHandle RoutineList::start(RoutineScheduler& scheduler, Routine routine) {
    if (!routine.valid() || routine.done()) return {};
    auto state = scheduler.adopt(std::move(routine), this);
    states_.push_back(state);
    RoutineHandle handle{state};
    scheduler.runFirstStep(state);
    return handle;
}

void RoutineList::stop(const RoutineHandle& handle) {
    auto state = handle.state_.lock();
    if (!state || state->list_ != this) return;
    auto it = std::find(states_.begin(), states_.end(), state);
    std::shared_ptr<RoutineState> released;
    if (it != states_.end()) {
        released = std::move(*it);
        states_.erase(it);
    }
    state->stopped_ = true;
    state->list_ = nullptr;
    if (state->scheduler_) state->scheduler_->leave(*state);
    // The frame goes when the last reference drops: here, or when a running routine suspends.
}

void RoutineList::stopAll() {
    if (states_.empty()) return;
    // Destroying a frame may run destructors that reach back into this list: take it out first.
    auto released = std::move(states_);
    states_.clear();
    for (auto& state : released) {
        state->stopped_ = true;
        state->list_ = nullptr;
        if (state->scheduler_) state->scheduler_->leave(*state);
    }
}

void RoutineList::forget(RoutineState& state) {
    auto it = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s.get() == &state; });
    if (it == states_.end()) return;
    auto released = std::move(*it);
    states_.erase(it);
    state.list_ = nullptr;
}

} // namespace engine
