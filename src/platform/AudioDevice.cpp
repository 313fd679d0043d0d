/*
 * Explicitly instantiates the service slot that AudioDevice inherits, paired with
 * RecordingAudioDevice.
 */
#include "platform/AudioDevice.h"

#include "platform/RecordingAudioDevice.h"
#include "platform/ServiceSlotDefinitions.h"

namespace platform {

template class ServiceSlot<AudioDevice, RecordingAudioDevice>;

} // namespace platform
