#include "platform/AudioDevice.h"

#include "platform/RecordingAudioDevice.h"
#include "platform/ServiceSlot.h"

namespace platform {

using Slot = ServiceSlot<AudioDevice, RecordingAudioDevice>;

AudioDevice& AudioDevice::instance() { return Slot::get(); }
void AudioDevice::setInstance(std::shared_ptr<AudioDevice> service) { Slot::set(std::move(service)); }
void AudioDevice::reset() { Slot::reset(); }

} // namespace platform
