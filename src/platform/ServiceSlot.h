#pragma once
// The process-wide slot behind a device service's `instance()`. It starts empty: the composition
// root installs each real service, tests install their stand-ins, and a slot used while empty
// stops the program with its name (MissingService), so no test double is shipped by default.
//
// A service derives from ServiceSlot<Itself>; its .cpp includes ServiceSlotDefinitions.h and
// instantiates `template class ServiceSlot<Itself>;` once, which also lists the slot in
// ServiceSlots, where the start checks that every slot is filled.
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

// A service was used before anything was installed in its slot.
class MissingService : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class Interface>
class ServiceSlot {
public:
    static Interface& instance();                                 // throws MissingService when empty
    static bool filled();
    static void SetInstance(std::shared_ptr<Interface> service); // nullptr empties it
    static void Reset();                                          // empties it
    static std::string name();                                    // "platform::Reachability"

private:
    static std::shared_ptr<Interface>& slot();
    static const bool listed;
};

} // namespace platform
