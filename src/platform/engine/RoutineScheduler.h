#pragma once
// Resumes suspended routines when their waits end, in the order the routines were started.
// The list is walked by index up to the length it had when the walk began: routines started
// during the walk wait for the next one, and a routine stopped during the walk leaves an empty
// slot that is swept afterwards, so nothing a routine does invalidates the walk.
#include "platform/engine/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RoutineState;

class RoutineScheduler {
public:
    // The clocks and the frame position the scheduler reads.
    struct Now {
        double gameTime = 0;
        double realTime = 0;
        std::uint64_t frame = 0;
        bool inEndOfFrame = false;
    };

    explicit RoutineScheduler(const Now* now) : now_(now) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    std::shared_ptr<RoutineState> adopt(Routine routine, class RoutineList* list); // enter it in start order
    void runFirstStep(const std::shared_ptr<RoutineState>& state);             // run it up to its first wait
    void resumeWaiting();       // the routine step: every routine whose wait has ended
    void resumeEndOfFrame();    // the end-of-frame step
    void sweep();               // compact the slots of finished routines
    std::size_t liveCount() const { return live_; }

    void suspend(RoutineState& state, std::coroutine_handle<> leaf, RoutineWait wait); // called by the awaiters
    void leave(RoutineState& state);                                                    // a state is destroyed

private:
    bool waitEnded(const RoutineState& state) const;
    void resume(RoutineState& state);

    const Now* now_;
    std::vector<RoutineState*> slots_;
    std::size_t live_ = 0;
    std::size_t holes_ = 0;
    std::uint64_t nextSequence_ = 1;
};

} // namespace engine
