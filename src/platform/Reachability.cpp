#include "platform/Reachability.h"

#include "platform/SwitchReachability.h"
#include "platform/ServiceSlot.h"

namespace platform {

using Slot = ServiceSlot<Reachability, SwitchReachability>;

Reachability& Reachability::instance() { return Slot::get(); }
void Reachability::setInstance(std::shared_ptr<Reachability> service) { Slot::set(std::move(service)); }
void Reachability::reset() { Slot::reset(); }

} // namespace platform
