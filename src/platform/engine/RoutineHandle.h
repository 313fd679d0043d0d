#pragma once
// What StartCoroutine returns: a copyable token naming a started routine, to stop it or to
// wait for it (`co_await handle` resumes once it has finished). It owns nothing; the routine
// itself belongs to the component that started it.
#include <memory>

namespace engine {

class RoutineState;

class RoutineHandle {
public:
    RoutineHandle() = default;                                   // names no routine
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool isDone() const;                                         // finished, stopped, or names none
    bool isRunning() const { return !isDone(); }
    explicit operator bool() const { return !state_.expired(); } // names a routine still owned
    bool operator==(const RoutineHandle& other) const { return !state_.owner_before(other.state_) && !other.state_.owner_before(state_); }

private:
    friend class RoutineList;
    std::weak_ptr<RoutineState> state_;
};

} // namespace engine
