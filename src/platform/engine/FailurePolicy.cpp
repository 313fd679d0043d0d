/*
 * Turns an exception that escaped game code into one log line and then, if a process-wide flag
 * says so, throws it on to the caller. The flag starts from the build type and can be changed
 * while running.
 */
#include "platform/engine/FailurePolicy.h"

#include "platform/engine/Log.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {

constexpr bool buildDefault() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

bool& rethrowFlag() {
    static bool on = buildDefault();
    return on;
}

std::string describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

} // namespace

bool FailurePolicy::rethrow() { return rethrowFlag(); }
void FailurePolicy::SetRethrow(bool on) { rethrowFlag() = on; }
void FailurePolicy::Reset() { rethrowFlag() = buildDefault(); }

void FailurePolicy::Report(std::string_view where) { Report(where, std::current_exception()); }

void FailurePolicy::Report(std::string_view where, std::exception_ptr error) {
    // std::current_exception() gives null when no exception is being handled, so a call outside a
    // catch block does nothing.
    if (!error) return;
    std::string line = "uncaught exception in " + std::string(where) + ": " + describe(error);
    // Loud even when the game has switched its log off: this is a fault, not a diagnostic.
    if (engine::Log::enabled()) engine::Log::Error(line);
    else std::fprintf(stderr, "[error] %s\n", line.c_str());
    // Logging comes first, because with the flag on control leaves here by exception and never
    // returns to the caller normally.
    if (rethrow()) std::rethrow_exception(error);
}

} // namespace engine
