#include "platform/StoredSettings.h"

#include "platform/MemoryStoredSettings.h"
#include "platform/ServiceSlot.h"

namespace platform {

using Slot = ServiceSlot<StoredSettings, MemoryStoredSettings>;

StoredSettings& StoredSettings::instance() { return Slot::get(); }
void StoredSettings::setInstance(std::shared_ptr<StoredSettings> service) { Slot::set(std::move(service)); }
void StoredSettings::resetInstance() { Slot::reset(); }

} // namespace platform
