/*
 * The write and erase hooks store nothing themselves; they only report success or failure, as
 * saveFails_ dictates.
 */
#include "platform/MemoryStoredSettings.h"

namespace platform {

// The new store starts with saveFails_ false, whatever this one has.
std::shared_ptr<MemoryStoredSettings> MemoryStoredSettings::reopened() const {
    return std::make_shared<MemoryStoredSettings>(savedValues());
}

void MemoryStoredSettings::reopen() { discardPendingChanges(); }

bool MemoryStoredSettings::writeChanges(const Changes&) { return !saveFails_; }

bool MemoryStoredSettings::eraseAll() { return !saveFails_; }

} // namespace platform
