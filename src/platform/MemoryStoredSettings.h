#pragma once
// Stored settings kept in memory, for tests and for runs without a data directory. Changes stay
// pending until Save exactly as in the file-backed store, so a test can look at what a restart
// would see.
#include "platform/CachedStoredSettings.h"

#include <memory>
#include <utility>

namespace platform {

class MemoryStoredSettings : public CachedStoredSettings {
public:
    MemoryStoredSettings() = default;
    explicit MemoryStoredSettings(Values saved) : CachedStoredSettings(std::move(saved)) {} // starts with these saved

    std::shared_ptr<MemoryStoredSettings> reopened() const; // a fresh store holding only the saved values
    void reopen();                                          // drop pending changes, as a restart would
    const Values& saved() const { return savedValues(); }   // what is saved, without pending changes
    void SetSaveFails(bool fails) { saveFails_ = fails; }   // make Save and DeleteAll fail, as a full disk would

protected:
    bool writeChanges(const Changes& changes) override;
    bool eraseAll() override;

private:
    bool saveFails_ = false;
};

} // namespace platform
