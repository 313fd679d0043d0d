/*
 * Instantiates the purchase slot here, as the header only forward-declares
 * ScriptedPurchaseService.
 */
#include "platform/PurchaseService.h"

#include "platform/ScriptedPurchaseService.h"
#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<PurchaseService, ScriptedPurchaseService>;

} // namespace platform
