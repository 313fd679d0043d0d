/*
 * Instantiates the slot template for PurchaseService, once for the whole program.
 */
#include "platform/PurchaseService.h"

#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<PurchaseService>;

} // namespace platform
