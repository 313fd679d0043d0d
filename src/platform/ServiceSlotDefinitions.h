#pragma once
// The bodies of ServiceSlot<>; only a service's own .cpp includes this, beside its stand-in, and
// instantiates the slot there once.
#include "platform/ServiceSlot.h"

#include <memory>
#include <utility>

namespace platform {

template <class Interface, class StandIn>
Interface& ServiceSlot<Interface, StandIn>::instance() {
    return *slot();
}

template <class Interface, class StandIn>
void ServiceSlot<Interface, StandIn>::SetInstance(std::shared_ptr<Interface> service) {
    slot() = service ? std::move(service) : std::make_shared<StandIn>();
}

template <class Interface, class StandIn>
void ServiceSlot<Interface, StandIn>::Reset() {
    slot() = std::make_shared<StandIn>();
}

template <class Interface, class StandIn>
std::shared_ptr<Interface>& ServiceSlot<Interface, StandIn>::slot() {
    static std::shared_ptr<Interface> current = std::make_shared<StandIn>();
    return current;
}

} // namespace platform
