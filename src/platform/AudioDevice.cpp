/*
 * Instantiates the service slot's template code for AudioDevice in this translation unit.
 */
#include "platform/AudioDevice.h"

#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<AudioDevice>;

} // namespace platform
