/*
 * Instantiates the reachability slot with its switch as the default.
 */
#include "platform/Reachability.h"

#include "platform/SwitchReachability.h"
#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<Reachability, SwitchReachability>;

} // namespace platform
