#include "platform/NotificationService.h"

#include "platform/RecordingNotificationService.h"
#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<NotificationService, RecordingNotificationService>;

} // namespace platform
