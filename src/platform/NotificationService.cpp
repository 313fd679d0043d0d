/*
 * The program's single explicit instantiation of the slot template for NotificationService.
 */
#include "platform/NotificationService.h"

#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<NotificationService>;

} // namespace platform
