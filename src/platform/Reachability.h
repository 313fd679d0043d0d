#pragma once
// Whether the device has any usable network, asked before the game tries the web service.
#include "platform/ServiceSlot.h"

#include <memory>

namespace platform {

class SwitchReachability;

// instance() is the process-wide answer; a fresh process has a switch set to reachable.
class Reachability : public ServiceSlot<Reachability, SwitchReachability> {
public:
    virtual ~Reachability() = default;
    virtual bool isReachable() const = 0; // false only when a request could not possibly leave the device
};

} // namespace platform
