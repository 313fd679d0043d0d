#include "platform/PurchaseService.h"

#include "platform/ScriptedPurchaseService.h"
#include "platform/ServiceSlot.h"

namespace platform {

using PurchaseSlot = ServiceSlot<PurchaseService, ScriptedPurchaseService>;

PurchaseService& PurchaseService::instance() { return PurchaseSlot::get(); }
void PurchaseService::setInstance(std::shared_ptr<PurchaseService> service) { PurchaseSlot::set(std::move(service)); }
void PurchaseService::reset() { PurchaseSlot::reset(); }

} // namespace platform
