/*
 * Instantiates the opener's slot where the recorder's header is included.
 */
#include "platform/OpenUrl.h"

#include "platform/RecordingOpenUrl.h"
#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<OpenUrl, RecordingOpenUrl>;

} // namespace platform
