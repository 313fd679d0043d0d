/*
 * Reads a routine's state through its weak reference, without owning it.
 */
#include "platform/engine/RoutineHandle.h"

#include "platform/engine/RoutineState.h"

namespace engine {

bool RoutineHandle::isDone() const {
    auto state = state_.lock();
    return !state || state->finished();
}

} // namespace engine
