/*
 * Instantiates the slot template for OpenUrl, once for the whole program.
 */
#include "platform/OpenUrl.h"

#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<OpenUrl>;

} // namespace platform
