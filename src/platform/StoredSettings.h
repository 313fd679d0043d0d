#pragma once
// Persistent key-value store of texts and integers that survives restarts.
// Changes are pending until Save(), which flushes all of them at once.
#include "platform/ServiceSlot.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class StoredSettings : public ServiceSlot<StoredSettings> {
public:
    virtual ~StoredSettings() = default;

    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0; // text or default when missing
    virtual void SetString(std::string_view key, std::string_view value) = 0;                           // pending until Save
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;                           // integer or default when missing
    virtual void SetInt(std::string_view key, int value) = 0;                                           // pending until Save
    virtual bool HasKey(std::string_view key) const = 0;                                                // set or stored
    virtual void DeleteKey(std::string_view key) = 0;                                                   // pending until Save
    virtual void DeleteAll() = 0;                                                                       // empties the store at once
    // Reads as empty at once; the keys leave the store with the next Save, in the one flush that
    // also writes what was set meanwhile, so no moment stores the store half reset.
    virtual void DeleteAllWithNextSave() { DeleteAll(); }
    virtual void Save() = 0;                                                                            // flush every pending change atomically

    // What the player must be told about the store (the game shows it; the store only knows it).
    virtual bool savesFailing() const { return false; }         // the last write failed: changes wait in memory and every Save tries again
    virtual std::string setAsideFileName() const { return {}; } // a damaged file moved aside at open, by its name in the same directory
    virtual int keptFromSetAside() const { return 0; }          // how many saved values of that file still read and were kept
    virtual bool setAsideForItsLayout() const { return false; } // it was set aside for a settings table of another layout, not damage

    // The process-wide store the game reads and writes (instance, SetInstance); tests install an in-memory one.
    static void ResetInstance() { Reset(); } // empty again
};

} // namespace platform
