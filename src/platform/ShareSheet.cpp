/*
 * Instantiates the share sheet's slot here, where the recorder it creates by default is a complete
 * type.
 */
#include "platform/ShareSheet.h"

#include "platform/RecordingShareSheet.h"
#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<ShareSheet, RecordingShareSheet>;

} // namespace platform
