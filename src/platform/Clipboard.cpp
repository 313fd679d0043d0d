/*
 * Instantiates the clipboard's service slot here, so its members are compiled once.
 */
#include "platform/Clipboard.h"

#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<Clipboard>;

} // namespace platform
