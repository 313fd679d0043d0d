#pragma once
// The bodies of ServiceSlot<>; only a service's own .cpp includes this and instantiates the slot
// there once.
#include "platform/ServiceSlot.h"
#include "platform/ServiceSlots.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

namespace platform {

template <class Interface>
Interface& ServiceSlot<Interface>::instance() {
    auto& current = slot();
    if (!current) throw MissingService("no " + name() + " is installed: the composition root (or the test) must install one");
    return *current;
}

template <class Interface>
bool ServiceSlot<Interface>::filled() {
    return slot() != nullptr;
}

template <class Interface>
void ServiceSlot<Interface>::SetInstance(std::shared_ptr<Interface> service) {
    slot() = std::move(service);
}

template <class Interface>
void ServiceSlot<Interface>::Reset() {
    slot().reset();
}

template <class Interface>
std::string ServiceSlot<Interface>::name() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(typeid(Interface).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : typeid(Interface).name();
}

template <class Interface>
std::shared_ptr<Interface>& ServiceSlot<Interface>::slot() {
    static std::shared_ptr<Interface> current;
    return current;
}

template <class Interface>
const bool ServiceSlot<Interface>::listed = ServiceSlots::List({&ServiceSlot<Interface>::name, &ServiceSlot<Interface>::filled,
                                                                &ServiceSlot<Interface>::Reset});

} // namespace platform
