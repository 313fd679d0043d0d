#pragma once
// One started routine as the engine tracks it: the frame it owns, the innermost coroutine that
// is suspended (a child, when the routine awaits another), what that coroutine waits for, and
// its place in start order. Owned by a RoutineList; the scheduler only points at it.
#include "platform/engine/Routine.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class RoutineList;
class RoutineScheduler;

class RoutineState : public std::enable_shared_from_this<RoutineState> {
public:
    RoutineState(Routine routine, RoutineList* list, RoutineScheduler* scheduler, std::uint64_t sequence);
    ~RoutineState(); // destroys the coroutine frames and leaves the scheduler
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;

    bool finished() const { return finished_ || stopped_; }

private:
    friend class Routine;
    friend class RoutineList;
    friend class RoutineScheduler;

    Routine routine_;                     // the outermost frame; children live inside it
    std::coroutine_handle<> leaf_;        // the coroutine to resume next
    RoutineWait wait_;                    // what leaf_ waits for
    double waitUntil_ = 0;                // Seconds: the clock reading at which the wait ends
    std::uint64_t waitFrame_ = 0;         // frame in which the wait began
    bool waitBeganInEndOfFrame_ = false;  // EndOfFrame awaited from the end-of-frame step itself
    RoutineList* list_ = nullptr;         // owner; null once the owner is gone
    RoutineScheduler* scheduler_ = nullptr;
    std::uint64_t sequence_ = 0;          // start order
    std::size_t slot_ = 0;                // index in the scheduler's list (valid while scheduler_ is set)
    bool running_ = false;                // inside resume(): must not be destroyed now
    bool stopped_ = false;
    bool finished_ = false;
    bool failed_ = false;
};

} // namespace engine
