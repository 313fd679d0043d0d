#pragma once
// The routines one owner (a component, or the engine itself) has started. Owning them here is
// what ties a routine's life to its component: clearing the list destroys the frames and
// releases everything they captured.
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHandle.h"

#include <memory>
#include <vector>

namespace engine {

class RoutineScheduler;
class RoutineState;

class RoutineList {
public:
    RoutineList() = default;
    ~RoutineList();
    RoutineList(const RoutineList&) = delete;
    RoutineList& operator=(const RoutineList&) = delete;

    // Starts the routine under this owner: it runs at once up to its first wait.
    RoutineHandle start(RoutineScheduler& scheduler, Routine routine);
    void stop(const RoutineHandle& handle);  // stops it if this list owns it
    void stopAll();
    std::size_t size() const { return states_.size(); }   // routines not yet finished
    void forget(RoutineState& state);        // drop a finished routine (by the scheduler)

private:
    std::vector<std::shared_ptr<RoutineState>> states_;
};

} // namespace engine
