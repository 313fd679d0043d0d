// The SQLite file behind the stored settings: its layout for operators, owner-only permissions,
// recovery from a broken file, and a real crash (kill -9) in the middle of a flush.
#include "platform/engine/Log.h"
#include "platform/SqliteStoredSettings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {
namespace {
namespace fs = std::filesystem;

// Gives each test an empty place for a store and catches the log lines, so a test can check that
// trouble was reported. The directory itself is not created here: Open has to cope with a missing
// one, and tests that plant a file first create it themselves.
class SqliteStoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brindle-sqlite-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        engine::Log::SetEnabled(true);
        // The line is only a view, so it is copied into the list before the call returns.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        // The sink points into this fixture and must be gone before the fixture is.
        engine::Log::Reset();
        fs::remove_all(dir);
    }

    fs::path file() const { return dir / SqliteStoredSettings::FileName; }

    // Rows as an operator sees them with the sqlite3 tool.
    std::vector<std::vector<std::string>> rows(const char* sql) const {
        // Uses a connection of its own, apart from the store's, so it sees only what was
        // committed. The open flags do not include creation: asking about a missing file gives no
        // rows and leaves no empty database behind. Some tests also use it to change rows behind
        // the store's back.
        sqlite3* db = nullptr;
        sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        std::vector<std::vector<std::string>> result;
        // SQLite calls this once per row. A C callback cannot capture, so the result table travels
        // through the untyped pointer, and returning 0 asks for the next row.
        sqlite3_exec(db, sql, [](void* out, int n, char** values, char**) {
            auto& table = *static_cast<std::vector<std::vector<std::string>>*>(out);
            table.emplace_back();
            // A null column arrives as a null pointer and is written as the word NULL, so it can
            // be told from an empty text.
            for (int i = 0; i < n; ++i) table.back().emplace_back(values[i] ? values[i] : "NULL");
            return 0;
        }, &result, nullptr);
        sqlite3_close(db);
        return result;
    }

    static unsigned mode(const fs::path& path) {
        struct stat st {};
        // A missing file gives 0, which fails the comparison with 0600 instead of passing
        // unnoticed.
        if (::stat(path.c_str(), &st) != 0) return 0;
        return st.st_mode & 0777;
    }

    fs::path dir;
    std::vector<std::string> logged;
};

TEST_F(SqliteStoredSettingsTest, TheFileHoldsOneSettingsTableWithKeyValueAndKind) {
    auto store = SqliteStoredSettings::Open(dir);
    ASSERT_TRUE(store);
    store->SetString("_balance", "50000");
    store->SetInt("_activetask1", 4);
    store->Save();
    // The kind column keeps a number apart from a text that looks like one: 4 is stored as int,
    // while the balance 50000 was set as a string and stays text.
    EXPECT_EQ(rows("SELECT key, value, kind FROM settings ORDER BY key"),
              (std::vector<std::vector<std::string>>{{"_activetask1", "4", "int"}, {"_balance", "50000", "text"}}));
    // Write-ahead logging is recorded in the database file, so a separate connection can see it
    // too.
    EXPECT_EQ(rows("PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"wal"}}));
}

TEST_F(SqliteStoredSettingsTest, TheFileAndItsJournalFilesAreReadableByTheOwnerOnly) {
    // With a umask of 0, files get exactly the mode their creator asks for. The old value is put
    // back right after opening, since it applies to the whole process.
    const mode_t previous = ::umask(0); // a lax umask must not leak into the file modes
    auto store = SqliteStoredSettings::Open(dir);
    ::umask(previous);
    ASSERT_TRUE(store);
    store->SetString("_serverID", "42");
    store->Save();
    EXPECT_EQ(mode(file()), 0600u);
    // The -wal and -shm files sit beside the database while a connection is open, so they are
    // checked before the store closes. They can hold or describe the same settings and need the
    // same mode.
    EXPECT_EQ(mode(file().string() + "-wal"), 0600u);
    EXPECT_EQ(mode(file().string() + "-shm"), 0600u);
}

TEST_F(SqliteStoredSettingsTest, AnOlderFileWithLaxPermissionsIsTightenedWhenOpened) {
    { auto store = SqliteStoredSettings::Open(dir); }
    // Sets the mode to 0644, readable by everyone, on a file that a first store has already
    // created and closed.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    auto store = SqliteStoredSettings::Open(dir);
    ASSERT_TRUE(store);
    EXPECT_EQ(mode(file()), 0600u);
}

TEST_F(SqliteStoredSettingsTest, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreStarts) {
    fs::create_directories(dir);
    // Exactly one page of text without the SQLite header, and of a size that is easy to recognise
    // below.
    std::ofstream(file()) << std::string(4096, 'x');
    auto store = SqliteStoredSettings::Open(dir);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("_balance"));
    store->SetString("_balance", "1");
    store->Save();

    int keptAside = 0;
    // Counts a file only if both the name and the full 4096 bytes match, so a copy that was
    // emptied or cut would not be counted.
    for (const auto& entry : fs::directory_iterator(dir))
        keptAside += entry.path().filename().string().rfind("settings.db.broken-", 0) == 0 && fs::file_size(entry.path()) == 4096;
    EXPECT_EQ(keptAside, 1);
    EXPECT_EQ(store->setAsideFileName().rfind("settings.db.broken-", 0), 0u);
    EXPECT_FALSE(logged.empty());
    // Closed before reopening, so the value has to come from the new file and not from this
    // store's memory.
    store.reset();
    EXPECT_EQ(SqliteStoredSettings::Open(dir)->GetString("_balance"), "1");
}

TEST_F(SqliteStoredSettingsTest, AnIntegerRowThatDoesNotReadCountsAsMissingAndTheRestLoads) {
    {
        auto store = SqliteStoredSettings::Open(dir);
        store->SetString("_name", "Guest7");
        store->Save();
    }
    // Written after the store has closed, as an outside tool might do it; the next Open then meets
    // a row of kind int whose value is not a number.
    rows("INSERT INTO settings (key, value, kind) VALUES ('_activetask1', 'three', 'int')");
    auto store = SqliteStoredSettings::Open(dir);
    ASSERT_TRUE(store);
    // The fallback of 9 shows that the row counts as missing; a value read as 0 would be a
    // different result.
    EXPECT_EQ(store->GetInt("_activetask1", 9), 9);
    EXPECT_EQ(store->GetString("_name"), "Guest7");
}

TEST_F(SqliteStoredSettingsTest, ADirectoryThatCannotBeCreatedGivesAStoreThatSaysItCannotSave) {
    fs::create_directories(dir);
    // A plain file in the middle of the path makes creating the directory fail for every user,
    // root included, which permissions alone would not.
    std::ofstream(dir / "plain-file") << "x";
    auto store = SqliteStoredSettings::Open(dir / "plain-file" / "sub");
    ASSERT_TRUE(store);
    // Known right after opening, before any save was tried, so a caller can warn the player early.
    EXPECT_TRUE(store->savesFailing());
    store->SetString("_balance", "7");
    store->Save();
    EXPECT_TRUE(store->savesFailing());
    EXPECT_EQ(store->GetString("_balance"), "7") << "the game goes on with what it has";
    EXPECT_FALSE(logged.empty());
}

// One bit flipped in any one page of the file (the page's type, so SQLite sees the damage): every
// row on the other pages still reads and is kept in the fresh file, the player's balance with
// them unless the flip hit the very page that holds it.
TEST_F(SqliteStoredSettingsTest, ABitFlipInOnePageCostsOnlyTheRowsOfThatPage) {
    constexpr int Rows = 400;
    {
        auto store = SqliteStoredSettings::Open(dir);
        store->SetString("_balance", "59105");
        for (int k = 0; k < Rows; ++k) store->SetString("key" + std::to_string(1000 + k), std::string(40, 'a' + k % 26));
        store->SetInt("_level", 12);
        store->Save();
    }
    ASSERT_EQ(rows("PRAGMA wal_checkpoint(TRUNCATE)").size(), 1u);
    const auto pageSize = static_cast<std::size_t>(std::stoul(rows("PRAGMA page_size")[0][0]));
    std::string good;
    {
        std::ifstream in(file(), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t pages = good.size() / pageSize;
    ASSERT_GT(pages, 8u);
    const std::size_t balancePage = good.find("_balance59105text") / pageSize;
    ASSERT_NE(good.find("_balance59105text"), std::string::npos);
    // Every row is found through the table's root: with it damaged, nothing reads by rowid.
    const std::size_t rootPage = std::stoul(rows("SELECT rootpage FROM sqlite_master WHERE name = 'settings'")[0][0]) - 1;

    int setAside = 0;
    for (std::size_t page = 1; page < pages; ++page) { // page 0 holds the schema: nothing reads without it
        if (page == rootPage) continue;
        SCOPED_TRACE("page " + std::to_string(page + 1));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string damaged = good;
        damaged[page * pageSize] ^= 0x80;
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << damaged;

        auto store = SqliteStoredSettings::Open(dir);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->savesFailing());
        if (store->setAsideFileName().empty()) continue; // a free page: nothing to recover
        ++setAside;
        const int kept = store->keptFromSetAside();
        EXPECT_GE(kept, Rows + 2 - static_cast<int>(pageSize / 50)) << "more than one page of rows lost";
        if (page != balancePage) {
            EXPECT_EQ(store->GetString("_balance"), "59105");
        }
        store.reset();
        auto again = SqliteStoredSettings::Open(dir);
        EXPECT_TRUE(again->setAsideFileName().empty());
        int found = 0;
        for (int k = 0; k < Rows; ++k) found += again->HasKey("key" + std::to_string(1000 + k));
        found += again->HasKey("_balance") + again->HasKey("_level");
        EXPECT_EQ(found, kept) << "the fresh file holds what was kept";
    }
    EXPECT_GT(setAside, 5);
}

// A file cut short by one byte passes quick_check, and its damaged key index would later let a
// write store a key twice: the full check sets it aside, byte for byte, and says under what name.
TEST_F(SqliteStoredSettingsTest, ATruncatedFileIsSetAsideByteForByteAndNamed) {
    {
        auto store = SqliteStoredSettings::Open(dir);
        // About the player record's size: the key index is the file's last page.
        for (int k = 0; k < 80; ++k) store->SetString("key" + std::to_string(k), "50000");
        store->Save();
    }
    ASSERT_FALSE(fs::exists(file().string() + "-wal")) << "closed cleanly";
    std::string bytes;
    {
        std::ifstream in(file(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes.pop_back();
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes;

    auto store = SqliteStoredSettings::Open(dir);
    ASSERT_TRUE(store);
    const std::string copy = store->setAsideFileName();
    ASSERT_EQ(copy.rfind("settings.db.broken-", 0), 0u) << copy;
    std::ifstream in(dir / copy, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == bytes) << "the copy is the file as it was";
    EXPECT_FALSE(store->savesFailing());
    EXPECT_EQ(store->GetString("key0"), "50000"); // what still read is kept
    store->SetString("key0", "fresh");
    store->Save();
    EXPECT_EQ(rows("SELECT count(*) FROM settings WHERE key = 'key0'"), (std::vector<std::vector<std::string>>{{"1"}}));

    // A second damaged file the same second gets a name of its own.
    store.reset();
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    auto again = SqliteStoredSettings::Open(dir);
    EXPECT_NE(again->setAsideFileName(), copy);
    EXPECT_TRUE(fs::exists(dir / copy));
}

// Another layout is read for the keys it has (its own names for them, or its first two
// columns), set aside byte for byte, and the game goes on saving in a fresh file of ours.
TEST_F(SqliteStoredSettingsTest, AFileOfAnotherLayoutIsReadForTheKeysItHasAndSetAside) {
    struct Case { const char* name; const char* sql; CachedStoredSettings::Values kept; };
    const std::vector<Case> cases = {
        {"other column names", "CREATE TABLE settings (name TEXT, data BLOB); INSERT INTO settings VALUES ('_balance', '59105'), ('_level', 3)",
         {{"_balance", std::string("59105")}, {"_level", 3}}},
        {"no kind, no unique key", "CREATE TABLE settings (extra INT, value TEXT, key TEXT); INSERT INTO settings VALUES (1, 'Ann', '_name')",
         {{"_name", std::string("Ann")}}},
        {"a view", "CREATE TABLE t (k, v); INSERT INTO t VALUES ('_balance', '7'); CREATE VIEW settings AS SELECT k AS key, v AS value FROM t",
         {{"_balance", std::string("7")}}},
        {"one column", "CREATE TABLE settings (key TEXT); INSERT INTO settings VALUES ('_balance')", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            sqlite3* db = nullptr;
            sqlite3_open(file().c_str(), &db);
            ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        std::string before;
        {
            std::ifstream in(file(), std::ios::binary);
            before.assign(std::istreambuf_iterator<char>(in), {});
        }
        auto store = SqliteStoredSettings::Open(dir);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->savesFailing());
        EXPECT_TRUE(store->setAsideForItsLayout());
        EXPECT_EQ(store->keptFromSetAside(), static_cast<int>(c.kept.size()));
        for (const auto& [key, value] : c.kept) {
            if (const auto* text = std::get_if<std::string>(&value)) {
                EXPECT_EQ(store->GetString(key), *text) << key;
            } else {
                EXPECT_EQ(store->GetInt(key, -1), std::get<int>(value)) << key;
            }
        }
        std::ifstream in(dir / store->setAsideFileName(), std::ios::binary);
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == before) << "the copy is the file as it was";

        store->SetString("_balance", "6");
        store->Save();
        EXPECT_FALSE(store->savesFailing());
        store.reset();
        auto again = SqliteStoredSettings::Open(dir);
        EXPECT_EQ(again->GetString("_balance"), "6");
        EXPECT_TRUE(again->setAsideFileName().empty());
        for (const auto& [key, value] : c.kept) EXPECT_TRUE(again->HasKey(key)) << key;
    }
}

// Runs `body` in a child process that may not write the directory: as root (who may write
// anything) the child becomes "nobody", owner of the directory; otherwise it is the owner.
// The child's answer comes back as its exit status: 0 when every check held.
int inChildThatOwns(const fs::path& dir, const std::function<int()>& body) {
    // Root passes permission checks regardless of the mode, so a read-only file would not stop it;
    // the child has to become another user first.
    const bool root = ::geteuid() == 0;
    // The contents change owner along with the directory, because the child later alters the modes
    // of both, which only an owner may do.
    if (root)
        for (const auto& entry : fs::recursive_directory_iterator(dir)) ::chown(entry.path().c_str(), 65534, 65534);
    if (root) ::chown(dir.c_str(), 65534, 65534);
    // The child works on a copy of this process's memory. Test failures noted there would be lost,
    // so its verdict travels back in the exit status alone.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user id is given up, the right to change the group is
        // gone. Exit status 90 means that this step failed, apart from the codes of the body.
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit status and is reported as 99, so a crash cannot pass
    // for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST_F(SqliteStoredSettingsTest, AFileThatCannotBeWrittenIsStillReadAndTheSavesKeepTryingUntilTheyWork) {
    {
        auto store = SqliteStoredSettings::Open(dir);
        store->SetString("_balance", "777");
        store->SetInt("_activetask1", 3);
        store->Save();
    }
    // Two ways to be unable to write: in the first SQLite cannot create its journal files beside
    // the database, in the second it cannot write the database itself.
    for (const char* what : {"read-only directory", "read-only file"}) {
        SCOPED_TRACE(what);
        const bool directory = std::string(what) == "read-only directory";
        // The numbers returned tell which step failed: 1 no store, 2 old values not read, 3
        // failure not reported on opening, 4 failure not reported or new value lost after a save,
        // 5 still failing once writing is allowed again.
        const int result = inChildThatOwns(dir, [&] {
            if (directory) fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
            else fs::permissions(file(), fs::perms::owner_read);
            auto store = SqliteStoredSettings::Open(dir);
            if (!store) return 1;
            if (store->GetString("_balance") != "777" || store->GetInt("_activetask1") != 3) return 2;
            if (!store->savesFailing()) return 3;
            store->SetString("_balance", "800");
            store->Save();
            if (!store->savesFailing() || store->GetString("_balance") != "800") return 4;
            // Both modes are put back whichever round this is; the same store must then recover
            // without being opened again.
            fs::permissions(dir, fs::perms::owner_all);
            fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
            // No value is set again before this save, so the change from the failed one must have
            // been kept as pending.
            store->Save();
            return store->savesFailing() ? 5 : 0;
        });
        EXPECT_EQ(result, 0);
        // Read by the parent through its own connection, so the value has really reached the file.
        EXPECT_EQ(rows("SELECT value FROM settings WHERE key = '_balance'"), (std::vector<std::vector<std::string>>{{"800"}}));
        // Puts the starting value back for the second round, which expects to read 777 again.
        rows("UPDATE settings SET value = '777' WHERE key = '_balance'");
    }
}

// A full disk during play: a small file system of its own, filled up. Saves fail and say so,
// the file keeps the last save, and once there is room the pending changes go in.
TEST_F(SqliteStoredSettingsTest, AFullDiskKeepsTheLastSaveAndTheChangesGoInOnceThereIsRoom) {
    fs::create_directories(dir);
    // Mounting over the test directory confines the full disk to 2 MB of its own and leaves the
    // machine's temporary space alone.
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=2m") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): the full-disk case is not tried";
    // Declared before the store, so it is destroyed after it: the database closes first, then the
    // file system is detached, and TearDown finds an ordinary directory to remove. The clean-up
    // also runs when a check ends the test early.
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{dir};
    auto store = SqliteStoredSettings::Open(dir);
    store->SetString("_balance", "1000");
    // This save has to succeed, since it is the state the full disk must not damage.
    store->Save();
    {
        std::ofstream filler(dir / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // Flushing after every block makes the write reach the file system at once, so the loop
        // stops when the space is gone and not when a buffer happens to empty.
        while (filler.write(block.data(), block.size()) && filler.flush()) {}
    }
    // 50 values of 100 bytes are 5000 bytes, more than a page of 4096, so the save needs space
    // that is not there.
    for (int k = 0; k < 50; ++k) store->SetString("key" + std::to_string(k), std::string(100, 'v'));
    store->SetString("_balance", "2000");
    store->Save();
    EXPECT_TRUE(store->savesFailing());
    // The old balance is still in the file: a failed save is undone as a whole, and none of its
    // keys go in.
    EXPECT_EQ(rows("SELECT value FROM settings WHERE key = '_balance'"), (std::vector<std::vector<std::string>>{{"1000"}}));
    EXPECT_EQ(rows("PRAGMA integrity_check"), (std::vector<std::vector<std::string>>{{"ok"}}));

    fs::remove(dir / "filler");
    // Nothing was set since the failed save, so the 2000 found below comes from the changes the
    // store held back.
    store->Save();
    EXPECT_FALSE(store->savesFailing());
    EXPECT_EQ(rows("SELECT value FROM settings WHERE key = '_balance'"), (std::vector<std::vector<std::string>>{{"2000"}}));
}

// The child saves generation after generation of 100 keys and reports each committed one
// through a pipe; the parent kills it with SIGKILL at a different moment each round. The file
// must then hold exactly one whole generation: the last reported one or the one in flight.
TEST_F(SqliteStoredSettingsTest, AProcessKilledDuringAFlushLeavesTheOldOrTheNewValuesNeverAMix) {
    constexpr int keys = 100;
    // The directory is kept from round to round, so each child opens the file that the last kill
    // left behind.
    for (int round = 0; round < 6; ++round) {
        int channel[2];
        // Created before the fork so that both processes share it.
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            // Opened inside the child, because an SQLite connection must not be carried across a
            // fork.
            auto store = SqliteStoredSettings::Open(dir);
            if (!store) ::_exit(2);
            // Counts on from the generation found in the file, so values from an earlier round
            // cannot be mistaken for this round's.
            for (int generation = store->GetInt("generation") + 1;; ++generation) {
                for (int k = 0; k < keys; ++k) store->SetString("key" + std::to_string(k), std::to_string(generation));
                // The number is saved in the same flush as the 100 keys, which lets the parent
                // check them all against it.
                store->SetInt("generation", generation);
                store->Save();
                // Reported only after Save has returned, so the file can be ahead of the reports
                // but not behind them.
                if (::write(channel[1], &generation, sizeof generation) != sizeof generation) ::_exit(3);
            }
        }
        ::close(channel[1]);
        int reported = 0;
        // Waits for one report in the first round and six in the last. Together with the sleep of
        // 0 to 4500 microseconds this moves the kill to different points of a flush.
        for (int i = 0; i <= round; ++i) ASSERT_EQ(::read(channel[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        ::usleep(static_cast<useconds_t>(round * 900));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that left through one of its own exits was not interrupted, and the round would
        // prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << status;
        // Reports may still be waiting in the pipe, so they are read until it ends and the last
        // one counts. The end comes only because the parent closed its own writing end and the
        // child is dead.
        for (int value; ::read(channel[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);) reported = value;
        ::close(channel[0]);

        // The first connection after the kill, so SQLite recovers from the write-ahead log here
        // before the pages are checked.
        ASSERT_EQ(rows("PRAGMA integrity_check"), (std::vector<std::vector<std::string>>{{"ok"}}));
        auto store = SqliteStoredSettings::Open(dir);
        ASSERT_TRUE(store);
        const int generation = store->GetInt("generation");
        // If generation 7 was committed but the kill came before its report, the last report is 6
        // and the file holds 7. Both are right; 5 would be a lost save and 8 is impossible.
        EXPECT_TRUE(generation == reported || generation == reported + 1) << "reported " << reported << ", found " << generation;
        // Every key must carry the same number as the generation row; a single older or newer one
        // would mean that a flush was applied in part.
        for (int k = 0; k < keys; ++k)
            ASSERT_EQ(store->GetString("key" + std::to_string(k)), std::to_string(generation)) << "key" << k << " in round " << round;
    }
    // Recovery must come from the log alone: a file set aside as broken would mean that a kill had
    // cost the player the stored settings.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << entry.path();
}

} // namespace
} // namespace platform
