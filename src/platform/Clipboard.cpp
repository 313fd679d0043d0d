#include "platform/Clipboard.h"

#include "platform/RecordingClipboard.h"
#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<Clipboard, RecordingClipboard>;

} // namespace platform
