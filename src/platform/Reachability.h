#pragma once
// Whether the device has any usable network, asked before the game tries the web service.
#include "platform/ServiceSlot.h"

#include <memory>

namespace platform {

// instance() is the process-wide answer, empty until one is installed.
class Reachability : public ServiceSlot<Reachability> {
public:
    virtual ~Reachability() = default;
    virtual bool isReachable() const = 0; // false only when a request could not possibly leave the device
};

} // namespace platform
