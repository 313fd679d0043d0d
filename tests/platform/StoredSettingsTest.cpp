// What every stored-settings store promises, checked on the in-memory one and the SQLite file
// alike: reads see pending changes, only Save makes them survive a restart, kinds stay apart.
#include "platform/MemoryStoredSettings.h"
#include "platform/ServiceSlots.h"
#include "platform/SqliteStoredSettings.h"
#include "platform/StoredSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace platform {
namespace {

// The backend structs give the typed tests one shape to work with: settings() for the current
// store and restart() for what a new process would find. Here restart() swaps the shared pointer
// for the store that reopened() returns, so a reference taken from settings() earlier must not be
// used afterwards.
struct MemoryBackend {
    std::shared_ptr<MemoryStoredSettings> store = std::make_shared<MemoryStoredSettings>();
    StoredSettings& settings() { return *store; }
    void restart() { store = store->reopened(); }
};

// Each instance works in a directory of its own, named from the process id and a counter, so
// parallel runs and successive tests do not share a database. `dir` has to stay declared before
// `store`, because members are initialised in declaration order and Open reads `dir`.
struct SqliteBackend {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("brindle-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::unique_ptr<SqliteStoredSettings> store = SqliteStoredSettings::Open(dir);
    // The destructor body runs before the members are destroyed, so the store is released by hand
    // first; otherwise the directory would be removed while the store still exists.
    ~SqliteBackend() {
        store.reset();
        std::filesystem::remove_all(dir);
    }
    StoredSettings& settings() { return *store; }
    // The explicit reset() matters: a plain assignment would evaluate Open(dir) first and destroy
    // the old store afterwards, so two stores would briefly exist on the same directory.
    void restart() {
        store.reset();
        store = SqliteStoredSettings::Open(dir);
    }
    // Shared by all instances and raised as each `dir` is initialised: the first directory of a
    // process ends in -0, the next in -1.
    static inline int counter = 0;
};

template <class Backend>
class StoredSettingsContract : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so every test starts with a newly
    // constructed backend.
    Backend backend;
    StoredSettings& settings() { return backend.settings(); }
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
// Instantiates each TYPED_TEST below once per type in `Backends`. A further store joins the
// contract by adding a struct with settings() and restart() to that list.
TYPED_TEST_SUITE(StoredSettingsContract, Backends);

// The fixture is a base class that depends on the template parameter, so its members are reached
// through `this->`. The closing HasKey shows that asking with a default does not store that
// default.
TYPED_TEST(StoredSettingsContract, MissingKeysAnswerTheirDefaults) {
    EXPECT_EQ(this->settings().GetString("_balance", "50000"), "50000");
    EXPECT_EQ(this->settings().GetInt("reviewValue", 6), 6);
    EXPECT_FALSE(this->settings().HasKey("_balance"));
}

TYPED_TEST(StoredSettingsContract, ReadsSeePendingChangesButARestartSeesOnlySavedOnes) {
    auto& s = this->settings();
    s.SetString("_name", "Guest1234");
    s.SetInt("_activetask1", 3);
    EXPECT_EQ(s.GetString("_name"), "Guest1234");
    EXPECT_EQ(s.GetInt("_activetask1"), 3);
    // restart() replaces the store behind `s`, so the checks after it call settings() again
    // instead of using the old reference.
    this->backend.restart();
    EXPECT_FALSE(this->settings().HasKey("_name"));
    EXPECT_FALSE(this->settings().HasKey("_activetask1"));
}

TYPED_TEST(StoredSettingsContract, SavedTextsAndIntegersSurviveARestart) {
    auto& s = this->settings();
    // The umlaut, the euro sign and both kinds of quotes would expose a store that re-encodes text
    // or pastes it into an SQL statement unescaped; the value must come back byte for byte.
    s.SetString("_name", "Grüße \"€\" '; DROP TABLE settings; --");
    s.SetString("_empty", "");
    s.SetInt("_language", -7);
    // The largest value of a 32-bit signed int; together with -7 it covers the sign and the upper
    // end of the range.
    s.SetInt("big", 2147483647);
    s.Save();
    this->backend.restart();
    auto& reopened = this->settings();
    EXPECT_EQ(reopened.GetString("_name"), "Grüße \"€\" '; DROP TABLE settings; --");
    // An empty text is a stored value, not a missing one: the key exists, and the read gives ""
    // rather than "default".
    EXPECT_TRUE(reopened.HasKey("_empty"));
    EXPECT_EQ(reopened.GetString("_empty", "default"), "");
    EXPECT_EQ(reopened.GetInt("_language"), -7);
    EXPECT_EQ(reopened.GetInt("big"), 2147483647);
}

TYPED_TEST(StoredSettingsContract, AKeyReadAsTheOtherKindAnswersTheDefault) {
    auto& s = this->settings();
    s.SetString("Ratinglvl", "10");
    s.SetInt("reviewValue", 6);
    s.Save();
    // No conversion takes place between kinds: the text "10" is not parsed into 10, so the caller
    // gets its own default of -1.
    EXPECT_EQ(s.GetInt("Ratinglvl", -1), -1);
    EXPECT_EQ(s.GetString("reviewValue", "none"), "none");
    s.SetInt("Ratinglvl", 12); // a later write may change the kind
    s.Save();
    this->backend.restart();
    EXPECT_EQ(this->settings().GetInt("Ratinglvl", -1), 12);
}

TYPED_TEST(StoredSettingsContract, DeletedKeysAreGoneAfterSaveAndRestart) {
    auto& s = this->settings();
    s.SetString("a", "1");
    s.SetString("b", "2");
    s.Save();
    // A pending delete hides the key from reads at once, although the saved value stays in place
    // until Save.
    s.DeleteKey("a");
    EXPECT_FALSE(s.HasKey("a"));
    this->backend.restart();
    EXPECT_TRUE(this->settings().HasKey("a")) << "a delete is pending until Save";
    // The restart discarded the first delete, so it is repeated and this time saved. Key "b" is
    // checked at the end to show that only the named key went.
    this->settings().DeleteKey("a");
    this->settings().Save();
    this->backend.restart();
    EXPECT_FALSE(this->settings().HasKey("a"));
    EXPECT_EQ(this->settings().GetString("b"), "2");
}

// The reset of a logout: the store reads as empty at once, yet a restart before the next Save
// finds the old keys, and that Save moves to the new ones in one write.
TYPED_TEST(StoredSettingsContract, DeleteAllWithNextSaveKeepsTheOldKeysUntilTheSaveThatReplacesThem) {
    auto& s = this->settings();
    s.SetString("_balance", "900");
    s.SetString("_lastBouns", "2024-03-09 10:00:00");
    s.Save();
    s.DeleteAllWithNextSave();
    EXPECT_FALSE(s.HasKey("_balance"));
    s.SetString("_lastBouns", "2024-03-09 10:00:00");
    this->backend.restart();
    EXPECT_EQ(this->settings().GetString("_balance"), "900") << "nothing written before the save";

    this->settings().DeleteAllWithNextSave();
    this->settings().SetString("_lastBouns", "kept");
    this->settings().Save();
    this->backend.restart();
    EXPECT_FALSE(this->settings().HasKey("_balance"));
    EXPECT_EQ(this->settings().GetString("_lastBouns"), "kept");
}

TYPED_TEST(StoredSettingsContract, DeleteAllEmptiesTheStoreAtOnceAndDropsPendingChanges) {
    auto& s = this->settings();
    s.SetString("_balance", "900");
    s.SetInt("_activetask2", 1);
    s.Save();
    s.SetString("_pending", "x");
    // No Save follows before the restart, yet the saved keys must be gone: unlike DeleteKey,
    // DeleteAll takes effect on the saved state directly. It also discards the unsaved "_pending".
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("_balance"));
    EXPECT_FALSE(s.HasKey("_pending"));
    this->backend.restart();
    EXPECT_FALSE(this->settings().HasKey("_balance"));
    EXPECT_FALSE(this->settings().HasKey("_activetask2"));
    EXPECT_FALSE(this->settings().HasKey("_pending"));
    // The store keeps working after being emptied.
    this->settings().SetString("_firstTime", "False");
    this->settings().Save();
    this->backend.restart();
    EXPECT_EQ(this->settings().GetString("_firstTime"), "False");
}

// A slot starts empty in every program; used while empty it names itself, and the start finds it
// in the list of empty slots.
TEST(ServiceSlots, AnEmptySlotNamesItselfWhenUsedAndIsListedUntilFilled) {
    const auto listed = [](const std::string& name) {
        const auto empty = ServiceSlots::Empty();
        return std::find(empty.begin(), empty.end(), name) != empty.end();
    };
    ServiceSlots::ResetAll();
    EXPECT_FALSE(StoredSettings::filled());
    EXPECT_TRUE(listed("platform::StoredSettings"));
    EXPECT_TRUE(listed("platform::HttpClient"));
    try {
        StoredSettings::instance();
        ADD_FAILURE() << "an empty slot answered";
    } catch (const MissingService& missing) {
        EXPECT_NE(std::string(missing.what()).find("no platform::StoredSettings is installed"), std::string::npos) << missing.what();
    }

    auto installed = std::make_shared<MemoryStoredSettings>();
    StoredSettings::SetInstance(installed);
    EXPECT_EQ(&StoredSettings::instance(), installed.get());
    EXPECT_FALSE(listed("platform::StoredSettings"));
    StoredSettings::SetInstance(nullptr);
    EXPECT_FALSE(StoredSettings::filled());
}

TEST(MemoryStoredSettings, AFailedSaveKeepsTheChangesPendingForTheNextSave) {
    MemoryStoredSettings store;
    store.SetString("_balance", "100");
    // Simulates a store that cannot write. The failure shows through the state: the change stays
    // pending and saved() stays empty.
    store.SetSaveFails(true);
    store.Save();
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_TRUE(store.saved().empty());
    store.SetSaveFails(false);
    store.Save();
    EXPECT_FALSE(store.hasPendingChanges());
    // Read through reopened() because the store itself would answer "100" even for an unsaved
    // change.
    EXPECT_EQ(store.reopened()->GetString("_balance"), "100");
}

TEST(MemoryStoredSettings, AFailedDeleteAllStillReadsEmptyAndDeletesWithTheNextSave) {
    MemoryStoredSettings store;
    store.SetString("_balance", "100");
    store.Save();
    store.SetSaveFails(true);
    // The saved "_balance" cannot be removed while saving fails, but reads must already answer as
    // if it were. The deletion is remembered, and the next successful Save carries it out.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("_balance"));
    store.SetSaveFails(false);
    store.Save();
    EXPECT_FALSE(store.reopened()->HasKey("_balance"));
}

TEST(MemoryStoredSettings, ReopenDropsWhatWasNeverSaved) {
    MemoryStoredSettings store;
    store.SetInt("saved", 1);
    store.Save();
    store.SetInt("saved", 2);
    store.SetInt("unsaved", 3);
    // reopen() resets this very object to its saved state, while reopened() hands out a store to
    // read from. The unsaved 2 is dropped, so "saved" reads 1 again.
    store.reopen();
    EXPECT_EQ(store.GetInt("saved"), 1);
    EXPECT_FALSE(store.HasKey("unsaved"));
}

} // namespace
} // namespace platform
