/*
 * Moves the player record between the stored settings and the static fields of LocalPlayer. One
 * table of rows, pairing a key with a kind, a default and a pointer to its field, drives loading,
 * saving and resetting alike. A load parses stored texts into the fields, falls back to defaults,
 * repairs out-of-range amounts, far-future stamps and an unusable social id, and on a first run
 * imports balance and level from an older preferences file. A full save needs an earlier load,
 * because it writes whatever the fields hold. Chip progress changes the same fields and leaves
 * saving to the caller.
 */
#include "profile/LocalPlayer.h"

#include "platform/engine/Log.h"
#include "cards/Random.h"
#include "platform/SocialId.h"
#include "platform/StoredSettings.h"
#include "profile/LevelRules.h"
#include "profile/PlayerTimeStamps.h"
#include "profile/StoredText.h"
#include "profile/TimedBonus.h"

#include "platform/TextFile.h"
#include "platform/XmlDocument.h"

#include <fmt/format.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

namespace {

using engine::Log;
using platform::StoredSettings;

// The kind picks the parser on load and must agree with the pointer type in the row's target:
// assignText and loadField fetch the pointer with std::get, which throws std::bad_variant_access
// on a mismatch.
enum class Kind {
    I64Text,   // 64-bit integer as decimal text
    I32,       // the store's own integer
    BoolText,  // "True"/"False", read in any letter case
    BoolWord,  // a text field that holds a boolean word (the login state)
    FloatText, // C-locale float text
    Text,      // as is
    TimeStamp, // local date-time text
};

// LoadOnly rows are read but skipped by SaveLocalPlayer; SaveOnly rows are skipped by
// LoadLocalPlayer, so a load leaves their fields as they were and a save writes the value in
// memory.
enum class Use { LoadAndSave, LoadOnly, SaveOnly };

using Target = std::variant<std::int64_t*, int*, bool*, float*, std::string*>;

// A row owns no player data: the target points at a static field, so the table can be built and
// thrown away on each use.
struct StoredField {
    const char* key;
    Kind kind;
    Target target;
    std::string defaultText = {}; // for every kind but I32
    int defaultInt = 0;           // for I32
    Use use = Use::LoadAndSave;
};

// The defaults that depend on the clock or a random draw, worked out once per load.
struct LoadDefaults {
    // SaveLocalPlayer and Reset pass an empty LoadDefaults, because they use the keys and targets
    // of the rows and never the defaults.
    std::string guestName;
    std::string startOfYesterday;
    std::string dayAgo;
    std::string twelveHoursAgo;
};

using LP = LocalPlayer;

StoredField text(const char* key, std::string* field, std::string defaultText = "") {
    return {key, Kind::Text, field, std::move(defaultText)};
}
// The default is given as text because it goes through the same parser as a stored value; the 0
// before `use` merely fills the unused defaultInt.
StoredField i64(const char* key, std::int64_t* field, const char* defaultText = "0", Use use = Use::LoadAndSave) {
    return {key, Kind::I64Text, field, defaultText, 0, use};
}
StoredField i32(const char* key, int* field, int defaultInt = 0, Use use = Use::LoadAndSave) {
    return {key, Kind::I32, field, "", defaultInt, use};
}
StoredField flag(const char* key, bool* field, const char* defaultText = "false") {
    return {key, Kind::BoolText, field, defaultText};
}
StoredField stamp(const char* key, std::string* field, std::string defaultText) {
    return {key, Kind::TimeStamp, field, std::move(defaultText)};
}

// Every stored key of the record but "_firstTime" and the two review keys, which load and save
// by rules of their own.
std::vector<StoredField> storedFields(const LoadDefaults& d) {
    // A row that takes `field()` of a property points at the raw value, so writing through it does
    // not run the setter rule; boundLoadedAmounts repairs balance and level afterwards.
    return {
        // Identity and account
        text("_name", &LP::name, d.guestName),
        text("_serverID", &LP::serverID),
        text("_serversecret", &LP::accountSecret),
        text("_facebookID", &LP::facebookID),
        {"_fbLoginState", Kind::BoolWord, &LP::_fbLoginState, "False"},
        text("_emailid", &LP::emailID),
        flag("_playeronserver", &LP::PlayerFBonServer),
        i32("_avatarindex", &LP::AvatarIndex, -1),
        i32("_language", &LP::Languageindex),
        i64("_logincount", &LP::LoginCount, "0", Use::LoadOnly),
        // Chips and progression
        i64("_balance", &LP::balance.field(), "50000"),
        i64("_level", &LP::level.field(), "1"),
        {"_levelProgres", Kind::FloatText, &LP::levelProgress.field(), "0"},
        i64("_tablespunlock", &LP::TableSPUnlockNO, "1"),
        i64("_totalbets", &LP::TotalBetAmount),
        i64("onMysteryCount", &LP::MysteryCount),
        i64("_bonuscount", &LP::BonusCount),
        i64("_tournmentwin", &LP::TournmentWinAmount.field(), "0", Use::SaveOnly),
        i64("_tournmentstatValue", &LP::TournmentStatBalance.field(), "0", Use::SaveOnly),
        // Play counters
        i64("_gameplayerofflineno", &LP::GamePlayedOffline),
        i64("_gameplayedofflinelocal", &LP::GamePlayedOfflineLocal),
        i64("_wins", &LP::WinsCount),
        i64("_winslocal", &LP::WinsCountLocal),
        i64("_pushlocal", &LP::PushCountLocal),
        i64("_losecount", &LP::LoseCount),
        i64("_losecountlocal", &LP::LoseCountLocal),
        i64("_ddnq", &LP::DDNQCount),
        i64("_foldcount", &LP::FoldCount),
        i64("_foldcountlocal", &LP::FoldLocalCount),
        i64("_bonusplay", &LP::BonusPlayCount),
        i64("_bonusplaylocal", &LP::BonusPlayLocalCount),
        i64("_bonusfold", &LP::BonusFoldCount),
        i64("_bonusfoldlocal", &LP::BonusFoldLocalCount),
        // First-hand flags
        flag("_firstflush", &LP::FirstFlush),
        flag("_firststraight", &LP::FirstStraight),
        flag("_firststraightflush", &LP::FirstStraightFlush),
        flag("_firstthreekind", &LP::FirstThreeKind),
        // JSON texts of other records
        text("_dailtask1", &LP::DailTask1),
        text("_dailtask2", &LP::DailTask2),
        text("_dailtask3", &LP::DailTask3),
        text("_dailtask4", &LP::DailTask4),
        text("_rewarddata", &LP::RewardData),
        text("_rewardsatus", &LP::RewardDataStatus),
        text("_rewardprevious", &LP::RewardDataPevious),
        text("_playerstats", &LP::PlayerStats),
        // Daily tasks
        stamp("_dailytasktime", &LP::DailyTasktime, d.startOfYesterday),
        i64("_dailybettask1", &LP::Dailybetamount),
        i64("_dailywintask1", &LP::Dailywinamount),
        flag("_dailyroundtask2", &LP::DailyRoundtask),
        flag("_dailybetspottask3", &LP::Dailybetspotvalue),
        flag("_dailybetunlocktask4", &LP::Dailyunlocktask),
        flag("_task1completed", &LP::Task1Completed),
        flag("_task2completed", &LP::Task2Completed),
        flag("_task3completed", &LP::Task3Completed),
        flag("_task4completed", &LP::Task4Completed),
        i32("_activetask1", &LP::Activetask1),
        i32("_activetask2", &LP::Activetask2),
        i32("_activetask3", &LP::Activetask3),
        i32("_activetask4", &LP::Activetask4),
        flag("_collectedtask1", &LP::CollectedTask1),
        flag("_collectedtask2", &LP::CollectedTask2),
        flag("_collectedtask3", &LP::CollectedTask3),
        flag("_collectedtask4", &LP::CollectedTask4),
        flag("_previoustask4complete", &LP::PreviousTask4Complete),
        i32("_previoustask4number", &LP::PreviousTask4Number, 9),
        i64("_dailytaskreward1", &LP::DailyTaskReward1Value),
        i64("_dailytaskreward2", &LP::DailyTaskReward2Value),
        i64("_dailytaskreward3", &LP::DailyTaskReward3Value),
        i64("_dailytaskreward4", &LP::DailyTaskReward4Value),
        i32("_rewardcompletedno", &LP::_rewardcompletedno),
        // Timed bonuses
        stamp("_lastBouns", &LP::lastBounsTime, d.dayAgo),
        stamp("_mystrytime", &LP::MystryTime, d.twelveHoursAgo),
        stamp("_spinwheeltime", &LP::SpinWheelTime, d.startOfYesterday),
        {"_mystrywait", Kind::FloatText, &LP::MystryWaitHours, "0"},
        text("_storepacks", &LP::StorePackTimes),
        flag("mystrycreate", &LP::mystrycreated, "true"),
        flag("mystryonsceneload", &LP::MystryOnSceneload, "true"),
        // Settings and prompts
        flag("_sounds", &LP::isSoundEnabled, "true"),
        flag("_ismusicenabled", &LP::isMusicEnabled, "true"),
        flag("_notifications", &LP::isNotificationsEnabled, "true"),
        flag("_willnotRate", &LP::WillNotRateApp, "False"),
        flag("firstcouchcase", &LP::isfirsttimecouchcase, "true"),
        // Gift limits
        i32("dailysendgiftcount", &LP::DailySendGiftCount),
        i32("dailyaskgiftcount", &LP::DailyAskGiftCount),
    };
}

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::I64Text: return "a whole number";
    case Kind::I32: return "an integer";
    case Kind::BoolText:
    case Kind::BoolWord: return "True or False";
    case Kind::FloatText: return "a number";
    case Kind::Text: return "a text";
    case Kind::TimeStamp: return "a date and time";
    }
    // Reached only by a value outside the enumerators; the switch itself has no default.
    return "readable";
}

// Names the key and the expected kind but not the stored text, so that account data does not reach
// the log.
void warnUnreadable(const StoredField& field) {
    Log::Warning(fmt::format("stored \"{}\" is not {}; using its default", field.key, kindName(field.kind)));
}

// The stored text of a key, or nothing when the key is missing. A key that holds an integer
// where a text belongs is reported as unreadable through `wrongKind`.
std::optional<std::string> storedText(const StoredSettings& store, const char* key, bool& wrongKind) {
    wrongKind = false;
    // Asked first because a missing key would also answer both reads below with their fallbacks
    // and look like a value of the wrong kind.
    if (!store.HasKey(key)) return std::nullopt;
    // Each marker is written as two literals because a and b are hex digits: joined to \x1f they
    // would be read as part of the escape.
    static constexpr std::string_view markerA = "\x1f" "a", markerB = "\x1f" "b";
    // A text comes back the same on both reads, while a key holding an integer gives back
    // whichever fallback was passed. A stored text that happens to equal markerA is still
    // accepted, since the second read returns markerA and not markerB.
    std::string value = store.GetString(key, markerA);
    if (value == markerA && store.GetString(key, markerB) == markerB) {
        wrongKind = true;
        return std::nullopt;
    }
    return value;
}

// Assigns a text of the field's kind; false when the text is not of that kind.
bool assignText(const StoredField& field, const std::string& value) {
    // The target is written after the text has parsed, so a false result leaves the field
    // untouched and the caller can still apply the default.
    switch (field.kind) {
    case Kind::I64Text:
        if (auto number = StoredText::ParseInt64(value)) { *std::get<std::int64_t*>(field.target) = *number; return true; }
        return false;
    case Kind::BoolText:
        if (auto word = StoredText::ParseBool(value)) { *std::get<bool*>(field.target) = *word; return true; }
        return false;
    case Kind::BoolWord:
        // The word is checked but kept as it was stored, letter case included; LoginState parses
        // it when the flag is read.
        if (!StoredText::ParseBool(value)) return false;
        *std::get<std::string*>(field.target) = value;
        return true;
    case Kind::FloatText:
        if (auto number = StoredText::ParseFloat(value)) { *std::get<float*>(field.target) = *number; return true; }
        return false;
    case Kind::TimeStamp:
        if (!PlayerTimeStamps::IsTimeStamp(value)) return false;
        *std::get<std::string*>(field.target) = value;
        return true;
    case Kind::Text:
        *std::get<std::string*>(field.target) = value;
        return true;
    case Kind::I32:
        // Integers do not arrive as text: loadField handles them before it calls this function.
        break;
    }
    return false;
}

void loadField(const StoredSettings& store, const StoredField& field) {
    if (field.kind == Kind::I32) {
        int& target = *std::get<int*>(field.target);
        if (!store.HasKey(field.key)) {
            target = field.defaultInt;
            return;
        }
        // Two reads with different fallbacks tell a stored integer from a text under this key.
        if (const int first = store.GetInt(field.key, INT_MIN); first != INT_MIN) {
            // A stored 7 is settled by this first read, as 7 differs from the fallback INT_MIN.
            target = first;
        } else if (const int second = store.GetInt(field.key, INT_MAX); second != INT_MAX) {
            // Reached when the first read gave INT_MIN, which may be the stored number itself; the
            // second read then returns INT_MIN again, not INT_MAX, and the value is kept.
            target = second;
        } else {
            // Both reads returned their own fallback, so the key exists but holds no integer.
            warnUnreadable(field);
            target = field.defaultInt;
        }
        return;
    }
    bool wrongKind = false;
    const std::optional<std::string> stored = storedText(store, field.key, wrongKind);
    if (stored && assignText(field, *stored)) return;
    // A missing key is normal and stays silent; a text that does not parse or an integer in its
    // place is logged.
    if (stored || wrongKind) warnUnreadable(field);
    // With "_balance" absent or holding "abc", the default "50000" is parsed here and the field
    // becomes 50000. A default that does not fit its kind would leave the old value in place,
    // since the result is not checked.
    assignText(field, field.defaultText);
}

void saveField(StoredSettings& store, const StoredField& field) {
    // The form written follows the pointer type, not the kind: login words and time stamps are
    // both std::string targets and are stored unchanged by the last branch.
    std::visit([&](auto* target) {
        using T = std::remove_pointer_t<decltype(target)>;
        if constexpr (std::is_same_v<T, std::int64_t>) store.SetString(field.key, StoredText::FormatInt64(*target));
        else if constexpr (std::is_same_v<T, int>) store.SetInt(field.key, *target);
        else if constexpr (std::is_same_v<T, bool>) store.SetString(field.key, StoredText::FormatBool(*target));
        else if constexpr (std::is_same_v<T, float>) store.SetString(field.key, StoredText::FormatFloat(*target));
        else store.SetString(field.key, *target);
    }, field.target);
}

// Stored chips and levels come from files a player or a tool may have edited: values the game
// could never have written are brought into range, with one line each.
void boundLoadedAmounts() {
    // Runs after the table has loaded, because the rows write past the setter that would have
    // turned a negative balance into 0.
    if (LP::balance.get() < 0) {
        Log::Warning(fmt::format("stored \"_balance\" {} is below 0; loaded as 0", LP::balance.get()));
        LP::balance.field() = 0;
    }
    const std::int64_t level = LP::level.get();
    if (level < 1 || level > LevelRules::MaxLevel) {
        // A stored level of 0 becomes 1 and 2000000000 becomes 1000000000, which keeps the
        // arithmetic of the level rules in range.
        const std::int64_t bounded = level < 1 ? 1 : LevelRules::MaxLevel;
        Log::Warning(fmt::format("stored \"_level\" {} is out of range; loaded as {}", level, bounded));
        LP::level.field() = bounded;
    }
}

// A stamp further ahead than one bonus period was not written by this game's clock (an edited
// file, a clock set far ahead once): kept, it would hold its bonus back until that day.
void unsetStampsInTheFuture(const LoadDefaults& d) {
    // `unset` is a reference into the LoadDefaults passed in, so these entries must not outlive
    // it.
    struct Stamp {
        const char* key;
        std::string* field;
        double periodHours;
        const std::string& unset;
    };
    // The replacement for each stamp is the same default its table row uses, so a rejected stamp
    // acts like a missing one.
    const Stamp stamps[] = {
        {"_lastBouns", &LP::lastBounsTime, TimedBonus::SlotBonusHours, d.dayAgo},
        {"_mystrytime", &LP::MystryTime, TimedBonus::MysteryMaxHours, d.twelveHoursAgo},
        {"_spinwheeltime", &LP::SpinWheelTime, TimedBonus::SpinWheelHours, d.startOfYesterday},
        {"_dailytasktime", &LP::DailyTasktime, 24, d.startOfYesterday},
    };
    // The clock is read once, so that all four stamps are measured against the same moment.
    const auto latest = [now = PlayerTimeStamps::Now()](double hours) {
        return now + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double, std::ratio<3600>>(hours));
    };
    for (const Stamp& stamp : stamps) {
        const auto at = platform::LocalDateTime::Parse(*stamp.field);
        // A stamp exactly at the limit is kept. With the 24 hour period of the daily tasks, one 20
        // hours ahead stays and one 30 hours ahead is replaced by the start of yesterday.
        if (!at || *at <= latest(stamp.periodHours)) continue;
        Log::Warning(fmt::format("stored \"{}\" {} is in the future; treated as unset", stamp.key, *stamp.field));
        *stamp.field = stamp.unset;
    }
}

// The social id before the comma of "id,name"; a stored one that is no social id links nothing.
void dropUnusableSocialId() {
    if (LP::facebookID.empty()) return;
    // For "123,abc" the part checked is "123". Without a comma, find gives npos and substr takes
    // the whole text.
    if (platform::SocialId::IsValid(std::string_view(LP::facebookID).substr(0, LP::facebookID.find(',')))) return;
    Log::Warning("stored \"_facebookID\" is not a social id; loaded as none");
    // The name after the comma goes too, so the id and the name are kept or dropped together.
    LP::facebookID.clear();
}

// Returns the value instead of filling a field, for keys that have no row in the table; a missing
// key gives the default without a warning.
bool readBoolKey(const StoredSettings& store, const char* key, bool defaultValue) {
    bool wrongKind = false;
    const auto stored = storedText(store, key, wrongKind);
    if (stored) {
        if (auto value = StoredText::ParseBool(*stored)) return *value;
    }
    if (stored || wrongKind) Log::Warning(fmt::format("stored \"{}\" is not True or False; using its default", key));
    return defaultValue;
}

} // namespace

std::int64_t LocalPlayer::NotBelowZero(std::int64_t value) { return value < 0 ? 0 : value; }

float LocalPlayer::NotBelowZeroProgress(float value) { return value < 0 ? 0.0f : value; }

std::int64_t LocalPlayer::NotBelowOne(std::int64_t value) {
    // Logs the value asked for, before the correction: setting -5 logs -5 and yields 1.
    Log::Info(fmt::format("SETTING TO: {}", value));
    return value < 2 ? 1 : value;
}

// Parsed on each read, so a word loaded or written straight into `_fbLoginState` counts at once,
// with no second flag to keep in step.
LocalPlayer::LoginState::operator bool() const { return StoredText::ParseBool(_fbLoginState).value_or(false); }

LocalPlayer::LoginState& LocalPlayer::LoginState::operator=(bool value) {
    _fbLoginState = StoredText::FormatBool(value);
    return *this;
}

void LocalPlayer::LoadLocalPlayer() {
    auto& store = StoredSettings::instance();
    // From here on SaveLocalPlayer writes the whole record instead of just the review keys.
    isInitialized = true;

    LoadDefaults defaults;
    // Used when "_name" is missing or unreadable. The load does not write it back, so until a save
    // has run, the next load may draw a different name.
    defaults.guestName = "Guest" + std::to_string(Custom::Random::Range(1000, 10000));
    defaults.startOfYesterday = PlayerTimeStamps::StartOfYesterday();
    defaults.dayAgo = PlayerTimeStamps::DayAgo();
    defaults.twelveHoursAgo = PlayerTimeStamps::HoursAgo(12);
    for (const StoredField& field : storedFields(defaults))
        if (field.use != Use::SaveOnly) loadField(store, field);
    // The repairs inspect loaded fields, so they must follow the loop. They also come before the
    // import, whose values go through the property setters.
    boundLoadedAmounts();
    unsetStampsInTheFuture(defaults);
    dropUnusableSocialId();
    // A store without this key counts as a first run, hence the default true.
    _firstTime = readBoolKey(store, "_firstTime", true);

    if (!isNotificationsEnabled) {
        Log::Info("notification is disabled");
        // Checked first because calling an empty std::function throws std::bad_function_call.
        if (onNotificationsDisabled) onNotificationsDisabled();
    }

    if (_firstTime) {
        Log::Info("BALANCE IS PULLING NOW");
        // Comes after the table load so that imported amounts replace the loaded ones. When no old
        // file is found, the balance and level from the load are what gets stored below.
        ReadAndroidSharedPreferences(applicationPackageId, "pref");
        // The import is kept in the same flush that marks it done, or a crash right after it
        // would lose it for good.
        store.SetString("_balance", StoredText::FormatInt64(balance));
        store.SetString("_level", StoredText::FormatInt64(level));
        // Marks the import as done in the store alone; the `_firstTime` field itself stays true
        // after this load.
        store.SetString("_firstTime", "False");
        store.Save();
    }

    ReviewCheck = readBoolKey(store, "reviewCheck", false);
    // Builds a single row outside the table to reuse the integer loading; a missing or unreadable
    // value gives 6.
    const StoredField reviewValue = i32("reviewValue", &ReviewValue, 6);
    loadField(store, reviewValue);
}

void LocalPlayer::SaveLocalPlayer() {
    auto& store = StoredSettings::instance();
    // Without a load the fields do not hold the stored record, and writing them would replace the
    // player's chips and level with start values.
    if (isInitialized) {
        for (const StoredField& field : storedFields(LoadDefaults{}))
            if (field.use != Use::LoadOnly) saveField(store, field);
        // A load has already dealt with the import by now, so the marker is written as a constant
        // rather than from the `_firstTime` field.
        store.SetString("_firstTime", "False");
        store.Save();
    }
    store.SetString("reviewCheck", StoredText::FormatBool(ReviewCheck));
    store.SetInt("reviewValue", ReviewValue);
}

void LocalPlayer::ReadAndroidSharedPreferences(const std::string& packageName, const std::string& xmlDataName) {
    const std::filesystem::path path =
        std::filesystem::path(sharedPreferencesDirectory) / packageName / "shared_prefs" / (xmlDataName + ".xml");
    // With the error_code overload a path that cannot be examined does not throw; it counts as
    // absent, and the import ends quietly as on a fresh installation.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;

    // The old file may hold anything an earlier installation kept, tokens included: only the two
    // entries read here are ever written to the log, never the file.
    Log::Info("found the preferences file of an earlier installation");
    const std::optional<std::string> content = platform::TextFile::ReadAll(path);
    if (!content) {
        Log::Warning("the preferences file of an earlier installation could not be read; nothing imported");
        return;
    }
    const std::optional<platform::XmlDocument> document = platform::XmlDocument::Parse(*content);
    if (!document) {
        Log::Warning("the preferences file of an earlier installation is not readable XML; nothing imported");
        return;
    }
    // Looks at the direct children of the root and goes by their attributes, whatever the element
    // is called. If a name occurs twice, the later entry wins.
    for (const platform::XmlElement& entry : document->root().children()) {
        const std::optional<std::string> entryName = entry.attribute("name");
        const std::optional<std::string> entryValue = entry.attribute("value");
        // Android keeps string entries as element text without a value attribute, so they are
        // passed over here.
        if (!entryName || !entryValue) continue;
        if (*entryName != "BALANCE" && *entryName != "currentlevel") continue;
        const std::optional<std::int64_t> value = StoredText::ParseInt64(*entryValue);
        if (!value) {
            Log::Warning(fmt::format("{} in the old preferences file is not a whole number; skipped", *entryName));
            continue;
        }
        // Assigned through the properties, so a negative balance is taken as 0 and a level below 1
        // as 1; the log line after it shows the number from the file.
        if (*entryName == "BALANCE") balance = *value;
        else level = *value;
        Log::Info(fmt::format("{} is {}", *entryName, *value));
    }
}

int LocalPlayer::FindIndex() {
    // Reads the level in the store, not the field, so a level gained since the last write does not
    // count towards the bracket yet.
    const std::string stored = StoredSettings::instance().GetString("_level", "1");
    std::optional<std::int64_t> storedLevel = StoredText::ParseInt64(stored);
    if (!storedLevel) {
        Log::Warning("stored \"_level\" is not a whole number; bracketing level 1");
        storedLevel = 1;
    }
    // A stored level of 7 gives index 2, because 8 is the first bracket entry that is not below
    // it; 150 lies above the last entry and gives 17.
    const int index = LevelRules::BracketIndex(*storedLevel);
    // Above 100 no bracket entry reaches the level, so there is no matching entry to log.
    if (*storedLevel <= LevelRules::LevelBrackets.back())
        Log::Info(fmt::format("value of i {}", LevelRules::LevelBrackets[static_cast<std::size_t>(index)]));
    Log::Info(fmt::format("index of {}is {}", *storedLevel, index));
    return index;
}

void LocalPlayer::AppendProgress(int chipIndex, const std::function<void()>& OnLevelUp) {
    // The bracket comes from the stored level, while the next line also passes the level held in
    // memory; the two can differ until the record is written.
    const int index = FindIndex();
    levelProgress = LevelRules::ProgressForChip(chipIndex, index, level) + levelProgress;
    if (levelProgress >= 100.0f) {
        // The surplus is dropped: 98 percent plus 5 gives 103, and the bar restarts at 0, not 3.
        // One call therefore raises the level by one at most.
        levelProgress = 0.0f;
        // At MaxLevel the bar still restarts, but the level stays and the callback is not called.
        if (level < LevelRules::MaxLevel) {
            level = level + 1;
            // Called after progress and level have changed, so the handler sees the new level and
            // an empty bar. Nothing is saved here.
            if (OnLevelUp) OnLevelUp();
        }
    }
}

void LocalPlayer::Reset() {
    // Gives each target its type's zero value, not its load default: balance becomes 0 rather than
    // 50000, and level 0 rather than 1, as raw pointers bypass the setter.
    for (const StoredField& field : storedFields(LoadDefaults{}))
        std::visit([](auto* target) { *target = {}; }, field.target);
    // The fields from here on have no table row and must be reset by hand; a new field without a
    // row needs a line here as well.
    LastWin = 0;
    Lastplayerwin = 0;
    ReviewCheck = false;
    ReviewValue = 6;
    _firstTime = false;
    // Keeps SaveLocalPlayer from writing the zeroed record over the stored one until the next
    // load.
    isInitialized = false;
    applicationPackageId = DefaultPackageId;
    sharedPreferencesDirectory = DefaultSharedPreferencesDirectory;
    // The hook is dropped too, so it has to be installed again before a later load can report
    // disabled notifications.
    onNotificationsDisabled = nullptr;
}
