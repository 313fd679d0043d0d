/*
 * Drives suspended coroutines from a table of raw state pointers that it does not own. A routine
 * enters through adopt and runs to its first wait in runFirstStep; suspend records what it waits
 * for. resumeWaiting and resumeEndOfFrame compare those waits with the shared clock readings and
 * hand the due ones to resume. Ending a routine only empties its slot, and sweep closes the gaps
 * later, so sweep must stay outside the walks: it moves entries under their index.
 */
#include "platform/engine/RoutineScheduler.h"

#include "platform/engine/FailurePolicy.h"
#include "platform/engine/RoutineList.h"
#include "platform/engine/RoutineState.h"

namespace engine {
namespace {

// A wait of s seconds ends once the clock reads at least start + s; the allowance absorbs the
// rounding of summed frame steps (120 steps of 1/60 s are two seconds).
constexpr double Allowance = 1e-6;

} // namespace

RoutineScheduler::~RoutineScheduler() {
    // States belong to their lists and can outlive the scheduler; without this their destructors
    // would call leave on a destroyed object.
    for (RoutineState* state : slots_)
        if (state) state->scheduler_ = nullptr;
}

std::shared_ptr<RoutineState> RoutineScheduler::adopt(Routine routine, RoutineList* list) {
    auto state = std::make_shared<RoutineState>(std::move(routine), list, this, nextSequence_++);
    state->slot_ = slots_.size();
    slots_.push_back(state.get());
    ++live_;
    return state;
}

void RoutineScheduler::runFirstStep(const std::shared_ptr<RoutineState>& state) { resume(*state); }

void RoutineScheduler::suspend(RoutineState& state, std::coroutine_handle<> leaf, RoutineWait wait) {
    state.leaf_ = leaf;
    state.wait_ = std::move(wait);
    state.waitFrame_ = now_->frame;
    state.waitBeganInEndOfFrame_ = now_->inEndOfFrame;
    // The end is fixed once, on the chosen clock: a 2 s wait begun at gameTime 10 ends at 12.
    if (state.wait_.kind == RoutineWait::Kind::Seconds)
        state.waitUntil_ = (state.wait_.clock == TimeClock::Game ? now_->gameTime : now_->realTime) + state.wait_.seconds;
}

void RoutineScheduler::leave(RoutineState& state) {
    if (state.scheduler_ != this) return;
    // Cleared first so that a state leaves once: its destructor then finds null and counts no
    // second hole.
    state.scheduler_ = nullptr;
    if (state.slot_ < slots_.size() && slots_[state.slot_] == &state) {
        slots_[state.slot_] = nullptr;
        ++holes_;
        --live_;
    }
}

bool RoutineScheduler::waitEnded(const RoutineState& state) const {
    // No wait ends in the frame it began, so even a zero-second wait lasts into a later frame.
    if (state.running_ || now_->frame <= state.waitFrame_) return false;
    switch (state.wait_.kind) {
    case RoutineWait::Kind::Seconds: {
        double clock = state.wait_.clock == TimeClock::Game ? now_->gameTime : now_->realTime;
        return clock + Allowance >= state.waitUntil_;
    }
    case RoutineWait::Kind::NextFrame:
        return true;
    case RoutineWait::Kind::Until:
        return state.wait_.until && state.wait_.until();
    case RoutineWait::Kind::EndOfFrame:
    case RoutineWait::Kind::None:
        return false;
    }
    return false;
}

void RoutineScheduler::resume(RoutineState& state) {
    auto keep = state.shared_from_this(); // the routine may stop itself or its owner while it runs
    state.running_ = true;
    state.wait_ = {};
    // Copied out because suspend can overwrite leaf_ while the call below is still running.
    auto leaf = state.leaf_;
    try {
        leaf.resume();
    } catch (...) {
        state.running_ = false;
        state.failed_ = true;
        state.finished_ = true;
        leave(state);
        if (state.list_) state.list_->forget(state);
        throw;
    }
    state.running_ = false;
    // The list has already emptied the slot and cleared list_, so there is nothing left to undo
    // here.
    if (state.stopped_) return; // its owner let it go; `keep` releases the frames
    if (state.failed_ || state.routine_.done()) {
        state.finished_ = true;
        leave(state);
        if (state.list_) state.list_->forget(state);
    }
}

void RoutineScheduler::resumeWaiting() {
    const std::size_t count = slots_.size(); // routines started during the walk wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        // Read afresh at each step: an earlier routine may have emptied this slot, or grown the
        // vector and moved its storage.
        RoutineState* state = slots_[i];
        if (!state) continue;
        bool ended = false;
        try {
            ended = waitEnded(*state);
        } catch (...) { // a WaitUntil predicate threw: that routine ends
            auto keep = state->shared_from_this();
            state->failed_ = state->finished_ = true;
            leave(*state);
            if (state->list_) state->list_->forget(*state);
            FailurePolicy::Report("a routine's wait condition");
            continue;
        }
        if (ended) resume(*state);
    }
}

void RoutineScheduler::resumeEndOfFrame() {
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* state = slots_[i];
        if (!state || state->running_ || state->wait_.kind != RoutineWait::Kind::EndOfFrame) continue;
        // A wait begun inside frame 7's end-of-frame step is due in frame 8, while one begun
        // earlier in frame 7 is due now.
        if (state->waitBeganInEndOfFrame_ && state->waitFrame_ == now_->frame) continue;
        resume(*state);
    }
}

// Keeps start order: A, empty, C becomes A, C, and C's slot_ goes from 2 to 1 so that leave still
// finds it.
void RoutineScheduler::sweep() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) continue;
        slots_[out] = slots_[i];
        slots_[out]->slot_ = out;
        ++out;
    }
    slots_.resize(out);
    holes_ = 0;
}

} // namespace engine
