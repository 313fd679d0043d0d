#include "platform/SocialSdk.h"

#include "platform/ServiceSlotDefinitions.h"
#include "platform/SocialScriptedSdk.h"

namespace platform {

template class ServiceSlot<SocialSdk, SocialScriptedSdk>;

} // namespace platform
