/*
 * The static functions forward to one service slot, whose type is named only here, so users of the
 * interface header need neither the slot nor the recorder.
 */
#include "platform/NotificationService.h"

#include "platform/RecordingNotificationService.h"
#include "platform/ServiceSlot.h"

namespace platform {

using NotificationSlot = ServiceSlot<NotificationService, RecordingNotificationService>;

NotificationService& NotificationService::instance() { return NotificationSlot::get(); }
void NotificationService::setInstance(std::shared_ptr<NotificationService> service) { NotificationSlot::set(std::move(service)); }
void NotificationService::reset() { NotificationSlot::reset(); }

} // namespace platform
