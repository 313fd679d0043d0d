/*
 * Works out from stored time stamps whether a pack can be taken again. Each question reads the
 * whole text afresh, and Take rewrites it with the new stamp, neither checking IsFree first nor
 * saving the player record itself.
 */
#include "profile/FreePacks.h"

#include "wire/JsonRecord.h"
#include "platform/engine/Log.h"
#include "profile/LocalPlayer.h"

#include <chrono>

std::map<std::string, std::string> FreePacks::Read(std::string_view text) {
    std::map<std::string, std::string> taken;
    if (text.empty()) return taken;
    const wire::Json json = wire::Json::parse(text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Warning("stored free packs do not read; every pack counts as not taken");
        return taken;
    }
    // Only stamps that parse are kept, and BackAt depends on this when it dereferences its own
    // parse.
    for (const auto& [id, stamp] : json.items())
        if (stamp.is_string() && platform::LocalDateTime::Parse(stamp.get<std::string>())) taken[id] = stamp.get<std::string>();
    return taken;
}

std::string FreePacks::Write(const std::map<std::string, std::string>& taken) {
    wire::Json json = wire::Json::object();
    for (const auto& [id, stamp] : taken) json[id] = stamp;
    return json.dump();
}

FreePacks::TimePoint FreePacks::BackAt(std::string_view productId) {
    const auto taken = Read(LocalPlayer::StorePackTimes);
    const auto found = taken.find(std::string(productId));
    // The clock's epoch lies before any present time, so IsFree answers true.
    if (found == taken.end()) return TimePoint{};
    return *platform::LocalDateTime::Parse(found->second) + std::chrono::hours(static_cast<int>(Hours));
}

bool FreePacks::IsFree(std::string_view productId, TimePoint now) { return BackAt(productId) <= now; }

void FreePacks::Take(const std::string& productId, TimePoint now) {
    // Entries that Read drops are lost from the text with this rewrite.
    auto taken = Read(LocalPlayer::StorePackTimes);
    taken[productId] = platform::LocalDateTime::ToText(now);
    LocalPlayer::StorePackTimes = Write(taken);
}
