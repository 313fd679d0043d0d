/*
 * Explicitly instantiates the service slot's template members for StoredSettings here.
 */
#include "platform/StoredSettings.h"

#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<StoredSettings>;

} // namespace platform
