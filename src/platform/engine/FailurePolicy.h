#pragma once
// What happens when game code throws inside the engine's calls (a routine, Update, a button's
// listener): the error is always logged loudly; in development builds it is also rethrown so a
// test fails where the fault is, while a player's release build logs it and plays on.
#include <exception>
#include <string_view>

namespace engine {

class FailurePolicy {
public:
    static bool rethrow();              // default: on in debug builds (no NDEBUG), off in release
    static void SetRethrow(bool on);
    static void Reset();                // back to the build's default

    // Log the exception in flight (call from a catch block) and rethrow it if the policy says so.
    static void Report(std::string_view where);
    static void Report(std::string_view where, std::exception_ptr error);

    // Run f; an exception escaping it is reported as above.
    template <class F>
    static void Call(std::string_view where, F&& f) {
        try {
            f();
        } catch (...) {
            Report(where);
        }
    }
};

} // namespace engine
