#include "platform/CachedStoredSettings.h"

#include "platform/engine/Log.h"

#include <utility>

namespace platform {

CachedStoredSettings::CachedStoredSettings(Values saved, bool failing) : saved_(std::move(saved)), failing_(failing) {}

const CachedStoredSettings::Value* CachedStoredSettings::find(std::string_view key) const {
    if (auto change = pending_.find(key); change != pending_.end())
        return change->second ? &*change->second : nullptr;
    auto stored = saved_.find(key);
    return stored != saved_.end() ? &stored->second : nullptr;
}

// A key read as the other kind answers the default, the way the engine's own store behaves.
std::string CachedStoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = find(key);
    if (const auto* text = value ? std::get_if<std::string>(value) : nullptr) return *text;
    return std::string(defaultValue);
}

int CachedStoredSettings::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = find(key);
    if (const auto* number = value ? std::get_if<int>(value) : nullptr) return *number;
    return defaultValue;
}

bool CachedStoredSettings::HasKey(std::string_view key) const { return find(key) != nullptr; }

void CachedStoredSettings::SetString(std::string_view key, std::string_view value) {
    pending_.insert_or_assign(std::string(key), Value(std::in_place_type<std::string>, value));
}

void CachedStoredSettings::SetInt(std::string_view key, int value) {
    pending_.insert_or_assign(std::string(key), Value(value));
}

void CachedStoredSettings::DeleteKey(std::string_view key) {
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void CachedStoredSettings::DeleteAll() {
    pending_.clear();
    if (beforeWrite) beforeWrite();
    if (eraseAll()) {
        saved_.clear();
        return;
    }
    // The file still holds the old keys: delete them with the next Save instead, and read as empty now.
    engine::Log::Error("stored settings: could not delete every key; retrying with the next save");
    failing_ = true;
    for (const auto& [key, value] : saved_) pending_.emplace(key, std::nullopt);
}

void CachedStoredSettings::DeleteAllWithNextSave() {
    pending_.clear();
    for (const auto& [key, value] : saved_) pending_.emplace(key, std::nullopt);
}

void CachedStoredSettings::Save() {
    // While failing, even an empty batch is a try: it tells whether the store can write again.
    if (pending_.empty() && !failing_) return;
    if (beforeWrite) beforeWrite();
    if (!writeChanges(pending_)) {
        if (!failing_) engine::Log::Error("stored settings: save failed; the changes stay pending and the next save tries again");
        failing_ = true;
        return;
    }
    if (failing_) engine::Log::Info("stored settings: saving works again");
    failing_ = false;
    for (auto& [key, change] : pending_) {
        if (change) saved_.insert_or_assign(key, std::move(*change));
        else if (auto it = saved_.find(key); it != saved_.end()) saved_.erase(it);
    }
    pending_.clear();
}

} // namespace platform
