#include "platform/engine/RoutineState.h"

#include "platform/engine/RoutineScheduler.h"

namespace engine {

RoutineState::RoutineState(Routine routine, RoutineList* list, RoutineScheduler* scheduler, std::uint64_t sequence)
    : routine_(std::move(routine)), list_(list), scheduler_(scheduler), sequence_(sequence) {
    if (routine_.handle_) {
        routine_.handle_.promise().state = this;
        leaf_ = routine_.handle_;
    }
}

RoutineState::~RoutineState() {
    if (scheduler_) scheduler_->leave(*this);
    // routine_ goes now: the frames and everything they captured.
}

} // namespace engine
