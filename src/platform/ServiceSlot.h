#pragma once
// The process-wide slot behind a device service's `instance()`: always filled, by the service's
// test stand-in until the composition root installs the real one; setting nullptr or resetting
// puts a fresh stand-in back.
//
// A service derives from ServiceSlot<Itself, ItsStandIn>, naming the stand-in by a forward
// declaration; its .cpp includes the stand-in and ServiceSlotDefinitions.h and instantiates
// `template class ServiceSlot<Itself, ItsStandIn>;` once.
#include <memory>

namespace platform {

template <class Interface, class StandIn>
class ServiceSlot {
public:
    static Interface& instance();
    static void SetInstance(std::shared_ptr<Interface> service); // nullptr: a fresh stand-in
    static void Reset();

private:
    static std::shared_ptr<Interface>& slot();
};

} // namespace platform
