#pragma once
// The common half of every stored-settings store: a copy of what is saved, plus the changes
// made since the last Save. Reads see the pending changes; Save hands them to the store in one
// piece, so a store only has to know how to persist a batch atomically.
#include "platform/StoredSettings.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform {

class CachedStoredSettings : public StoredSettings {
public:
    using Value = std::variant<std::string, int>;                               // a text or an integer
    using Values = std::map<std::string, Value, std::less<>>;                   // key -> saved value
    using Changes = std::map<std::string, std::optional<Value>, std::less<>>;   // nullopt deletes the key

    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void DeleteAllWithNextSave() override;
    void Save() override;

    bool savesFailing() const override { return failing_; }
    bool hasPendingChanges() const { return !pending_.empty(); } // something Save would write

    // Called just before each write that reaches the store (a batch of changes or the erase of
    // every key), so a test can stop the process at any one write.
    std::function<void()> beforeWrite;

protected:
    // A store that cannot write yet starts failing: its first Save already tries again.
    explicit CachedStoredSettings(Values saved = {}, bool failing = false);

    virtual bool writeChanges(const Changes& changes) = 0; // persist all or nothing; false keeps them pending
    virtual bool eraseAll() = 0;                           // empty the persistent copy at once

    const Values& savedValues() const { return saved_; }
    void discardPendingChanges() { pending_.clear(); }     // what a restart would do

private:
    const Value* find(std::string_view key) const;

    Values saved_;
    Changes pending_;
    bool failing_ = false;
};

} // namespace platform
