#include "platform/ShareSheet.h"

#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<ShareSheet>;

} // namespace platform
