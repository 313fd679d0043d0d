/*
 * Explicitly instantiates the settings slot here, with MemoryStoredSettings's own header included.
 */
#include "platform/StoredSettings.h"

#include "platform/MemoryStoredSettings.h"
#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<StoredSettings, MemoryStoredSettings>;

} // namespace platform
