#pragma once
// Whether the device has any usable network, asked before the game tries the web service.
#include <memory>

namespace platform {

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool isReachable() const = 0; // false only when a request could not possibly leave the device

    // The process-wide answer; a fresh process has a switch set to reachable.
    static Reachability& instance();
    static void setInstance(std::shared_ptr<Reachability> reachability); // nullptr: reset
    static void reset();
};

} // namespace platform
