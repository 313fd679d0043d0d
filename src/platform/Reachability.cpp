/*
 * Instantiates the slot template for Reachability, once for the whole program.
 */
#include "platform/Reachability.h"

#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<Reachability>;

} // namespace platform
