#pragma once
// Reachability for tests: whatever the test switched it to.
#include "platform/Reachability.h"

namespace platform {

class SwitchReachability : public Reachability {
public:
    explicit SwitchReachability(bool reachable = true) : reachable_(reachable) {}

    bool isReachable() const override { return reachable_; }
    void SetReachable(bool reachable) { reachable_ = reachable; } // flip the network on or off

private:
    bool reachable_;
};

} // namespace platform
