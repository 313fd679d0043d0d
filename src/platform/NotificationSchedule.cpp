/*
 * Keeps waiting notifications in fire order, moves them to display once their time comes, and
 * turns the whole record into JSON text and back. Send and FromJson both leave the waiting list
 * sorted by fire time, and TakeDue depends on that because it looks at the front entry alone. Ids
 * come from one counter saved with the lists, so numbering carries on after a reload.
 */
#include "platform/NotificationSchedule.h"

#include "platform/LocalDateTime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {
namespace {

using nlohmann::ordered_json;

// The offset in the written time lets the entry name the same instant even if the time zone
// differs when entryOf reads it.
ordered_json entryJson(const ScheduledNotification& s) {
    return {{"id", s.id},
            {"channel", s.channelId},
            {"title", s.notification.title},
            {"text", s.notification.text},
            {"smallIcon", s.notification.smallIcon},
            {"largeIcon", s.notification.largeIcon},
            {"fireTime", LocalDateTime::ToIso8601(s.notification.fireTime)}};
}

// A whole number member that fits an int; `fallback` when absent, nothing when it is anything
// else (a fraction or a number past int, which a plain read would turn into garbage).
std::optional<int> intMember(const ordered_json& j, const char* key, int fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    // The parser stores non-negative integers as unsigned, so they are compared as such:
    // 3000000000 exceeds 2147483647 and yields nothing instead of wrapping negative.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(value);
    }
    if (!it->is_number_integer()) return std::nullopt;
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

// An absent text member becomes an empty string, but an unreadable fireTime rejects the entry. A
// text member of the wrong kind makes value() throw, which FromJson catches.
std::optional<ScheduledNotification> entryOf(const ordered_json& j) {
    if (!j.is_object()) return std::nullopt;
    ScheduledNotification s;
    const auto id = intMember(j, "id", 0);
    if (!id) return std::nullopt;
    s.id = *id;
    s.channelId = j.value("channel", "");
    s.notification.title = j.value("title", "");
    s.notification.text = j.value("text", "");
    s.notification.smallIcon = j.value("smallIcon", "");
    s.notification.largeIcon = j.value("largeIcon", "");
    const auto fire = LocalDateTime::ParseIso8601(j.value("fireTime", ""));
    if (!fire) return std::nullopt;
    s.notification.fireTime = *fire;
    return s;
}

// Entries read before a bad one stay in `out`, so the caller must drop the list on false, as
// FromJson does.
bool entriesOf(const ordered_json& list, std::vector<ScheduledNotification>& out) {
    if (!list.is_array()) return false;
    for (const auto& j : list) {
        auto entry = entryOf(j);
        if (!entry) return false;
        out.push_back(std::move(*entry));
    }
    return true;
}

} // namespace

void NotificationSchedule::DeleteChannel(const std::string& id) {
    std::erase_if(channels, [&](const NotificationChannel& c) { return c.id == id; });
}

void NotificationSchedule::RegisterChannel(NotificationChannel channel) {
    DeleteChannel(channel.id);
    channels.push_back(std::move(channel));
}

int NotificationSchedule::Send(Notification notification, const std::string& channelId) {
    ScheduledNotification s{nextId++, channelId, std::move(notification)};
    // The new entry goes after those with an equal time: among waiting times 10, 20, 20, a new 20
    // lands at index 3, so ties fire in the order sent.
    const auto at = std::upper_bound(scheduled.begin(), scheduled.end(), s.notification.fireTime,
                                     [](TimePoint t, const ScheduledNotification& e) { return t < e.notification.fireTime; });
    scheduled.insert(at, s);
    return s.id;
}

std::vector<ScheduledNotification> NotificationSchedule::TakeDue(TimePoint now) {
    std::vector<ScheduledNotification> due;
    // A time equal to now is due: with times 10, 20, 30 and now at 20, two entries move.
    while (!scheduled.empty() && scheduled.front().notification.fireTime <= now) {
        due.push_back(scheduled.front());
        displayed.push_back(scheduled.front());
        scheduled.erase(scheduled.begin());
    }
    return due;
}

std::string NotificationSchedule::ToJson() const {
    ordered_json j;
    j["nextId"] = nextId;
    j["channels"] = ordered_json::array();
    for (const auto& c : channels)
        j["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", static_cast<int>(c.importance)}});
    j["scheduled"] = ordered_json::array();
    for (const auto& s : scheduled) j["scheduled"].push_back(entryJson(s));
    j["displayed"] = ordered_json::array();
    for (const auto& s : displayed) j["displayed"].push_back(entryJson(s));
    return j.dump(2);
}

std::optional<NotificationSchedule> NotificationSchedule::FromJson(const std::string& text) try {
    // With exceptions off, malformed text gives a discarded value, which the object check below
    // turns away.
    const ordered_json j = ordered_json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    NotificationSchedule s;
    const auto nextId = intMember(j, "nextId", 1);
    if (!nextId) return std::nullopt;
    s.nextId = *nextId;
    if (const auto it = j.find("channels"); it != j.end() && it->is_array()) {
        for (const auto& c : *it) {
            if (!c.is_object()) return std::nullopt;
            const auto read = intMember(c, "importance", 1);
            if (!read) return std::nullopt;
            // Clamped to the enumerators' range before the cast, so 7 reads as High and -1 as Low.
            const int importance = std::clamp(*read, 0, 2);
            s.channels.push_back({c.value("id", ""), c.value("name", ""), c.value("description", ""),
                                  static_cast<NotificationImportance>(importance)});
        }
    }
    if (!entriesOf(j.value("scheduled", ordered_json::array()), s.scheduled)) return std::nullopt;
    if (!entriesOf(j.value("displayed", ordered_json::array()), s.displayed)) return std::nullopt;
    // TakeDue needs this order and the text may not have it; a stable sort keeps ties as they were
    // listed.
    std::stable_sort(s.scheduled.begin(), s.scheduled.end(),
                     [](const auto& a, const auto& b) { return a.notification.fireTime < b.notification.fireTime; });
    // The next id is past every id the file holds, or a new notification would share one.
    int highest = 0;
    for (const auto* list : {&s.scheduled, &s.displayed})
        for (const auto& entry : *list) highest = std::max(highest, entry.id);
    // Here highest + 1 would overflow int.
    if (highest == std::numeric_limits<int>::max()) return std::nullopt;
    // A saved nextId of 3 with a highest id of 7 gives 8; a negative nextId with no entries gives
    // 1.
    s.nextId = std::max({s.nextId, highest + 1, 1});
    return s;
} catch (const nlohmann::json::exception&) { // a member of the wrong kind
    return std::nullopt;
}

} // namespace platform
