#include "platform/AudioDevice.h"

#include "platform/RecordingAudioDevice.h"

#include <utility>

namespace platform {
namespace {

std::shared_ptr<AudioDevice>& current() {
    static std::shared_ptr<AudioDevice> device = std::make_shared<RecordingAudioDevice>();
    return device;
}

} // namespace

AudioDevice& AudioDevice::instance() { return *current(); }

void AudioDevice::setInstance(std::shared_ptr<AudioDevice> device) {
    if (device) current() = std::move(device);
    else reset();
}

void AudioDevice::reset() { current() = std::make_shared<RecordingAudioDevice>(); }

} // namespace platform
