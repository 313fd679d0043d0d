#include "platform/StoredSettings.h"

#include "platform/MemoryStoredSettings.h"

#include <utility>

namespace platform {
namespace {

std::shared_ptr<StoredSettings>& current() {
    static std::shared_ptr<StoredSettings> settings = std::make_shared<MemoryStoredSettings>();
    return settings;
}

} // namespace

StoredSettings& StoredSettings::instance() { return *current(); }

void StoredSettings::setInstance(std::shared_ptr<StoredSettings> settings) {
    current() = settings ? std::move(settings) : std::make_shared<MemoryStoredSettings>();
}

void StoredSettings::resetInstance() { current() = std::make_shared<MemoryStoredSettings>(); }

} // namespace platform
