#include "platform/SocialSdk.h"

#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<SocialSdk>;

} // namespace platform
