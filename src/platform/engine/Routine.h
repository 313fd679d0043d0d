#pragma once
// A routine: a C++20 coroutine that runs across frames. Write it as a function returning
// `engine::Routine` and start it with Component::StartCoroutine; it runs at once up to its
// first wait, and the engine resumes it when the wait has ended:
//
//     engine::Routine Blink(engine::Image& image) {
//         for (int i = 0; i < 3; ++i) {
//             image.color.a = 0; co_await engine::WaitForSeconds{0.2};
//             image.color.a = 1; co_await engine::WaitForSeconds{0.2};
//         }
//     }
//
// Awaitables: WaitForSeconds (game time), WaitForSecondsRealtime, NextFrame, EndOfFrame,
// WaitUntil, another Routine (runs it as a child, to its end), a RoutineHandle (waits for that
// routine), and anything with `bool isDone() const`, by reference or by shared_ptr (web
// requests, scene loads). Every wait but EndOfFrame lasts at least until the next frame;
// WaitUntil and isDone() continue at once when already true.
//
// Routine is move-only and owns its coroutine frame: destroying it destroys the frame and
// everything the frame holds (its parameters and locals). A routine that is never started does
// nothing. A lambda's captures live in the lambda, not in the frame: a routine written as a
// lambda needs the lambda object to outlive it, so prefer member functions and parameters.
#include "platform/engine/EndOfFrame.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineHandle.h"
#include "platform/engine/TimeClock.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WaitForSecondsRealtime.h"
#include "platform/engine/WaitUntil.h"

#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class RoutineState;

// Anything a routine can wait for by asking it each frame.
template <class T>
concept DoneQueryable = requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
};

// What a suspended routine waits for; read by the scheduler.
struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    TimeClock clock = TimeClock::Game;
    double seconds = 0;                  // Seconds: how long, from the moment of suspension
    std::function<bool()> until;         // Until: resume once this holds
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Suspends the routine on one wait.
    struct WaitAwaiter {
        RoutineWait wait;
        bool await_ready() const { return wait.kind == RoutineWait::Kind::Until && wait.until(); }
        void await_suspend(Handle h);
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter; // runs a child routine to its end, then resumes the parent

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;          // the started routine this frame runs under
        std::coroutine_handle<> continuation;   // the parent awaiting this child, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();

        WaitAwaiter await_transform(WaitForSeconds w) { return {{RoutineWait::Kind::Seconds, TimeClock::Game, w.seconds, {}}}; }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) { return {{RoutineWait::Kind::Seconds, TimeClock::Real, w.seconds, {}}}; }
        WaitAwaiter await_transform(NextFrame) { return {{RoutineWait::Kind::NextFrame, TimeClock::Game, 0, {}}}; }
        WaitAwaiter await_transform(EndOfFrame) { return {{RoutineWait::Kind::EndOfFrame, TimeClock::Game, 0, {}}}; }
        WaitAwaiter await_transform(WaitUntil w) { return {{RoutineWait::Kind::Until, TimeClock::Game, 0, std::move(w.predicate)}}; }
        ChildAwaiter await_transform(Routine&& child);
        template <DoneQueryable T>
        WaitAwaiter await_transform(const T& object) {
            return {{RoutineWait::Kind::Until, TimeClock::Game, 0, [p = &object] { return static_cast<bool>(p->isDone()); }}};
        }
        template <DoneQueryable T>
        WaitAwaiter await_transform(const std::shared_ptr<T>& object) {
            return {{RoutineWait::Kind::Until, TimeClock::Game, 0, [p = object] { return !p || static_cast<bool>(p->isDone()); }}};
        }
    };

    Routine() = default;                              // an empty routine: does nothing
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); } // holds a coroutine frame
    bool done() const { return !handle_ || handle_.done(); }  // ran to its end (or empty)

private:
    friend class RoutineState;
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child; // owns the child's frame for as long as the parent awaits it
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) { return ChildAwaiter{std::move(child)}; }

} // namespace engine
