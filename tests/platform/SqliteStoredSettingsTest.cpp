// The SQLite file behind the stored settings: its layout for operators, owner-only permissions,
// recovery from a broken file, and a real crash (kill -9) in the middle of a flush.
#include "platform/engine/Log.h"
#include "platform/SqliteStoredSettings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {
namespace {
namespace fs = std::filesystem;

class SqliteStoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brindle-sqlite-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        engine::Log::setEnabled(true);
        engine::Log::setSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        engine::Log::reset();
        fs::remove_all(dir);
    }

    fs::path file() const { return dir / SqliteStoredSettings::FileName; }

    // Rows as an operator sees them with the sqlite3 tool.
    std::vector<std::vector<std::string>> rows(const char* sql) const {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        std::vector<std::vector<std::string>> result;
        sqlite3_exec(db, sql, [](void* out, int n, char** values, char**) {
            auto& table = *static_cast<std::vector<std::vector<std::string>>*>(out);
            table.emplace_back();
            for (int i = 0; i < n; ++i) table.back().emplace_back(values[i] ? values[i] : "NULL");
            return 0;
        }, &result, nullptr);
        sqlite3_close(db);
        return result;
    }

    static unsigned mode(const fs::path& path) {
        struct stat st {};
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
    EXPECT_EQ(rows("SELECT key, value, kind FROM settings ORDER BY key"),
              (std::vector<std::vector<std::string>>{{"_activetask1", "4", "int"}, {"_balance", "50000", "text"}}));
    EXPECT_EQ(rows("PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"wal"}}));
}

TEST_F(SqliteStoredSettingsTest, TheFileAndItsJournalFilesAreReadableByTheOwnerOnly) {
    const mode_t previous = ::umask(0); // a lax umask must not leak into the file modes
    auto store = SqliteStoredSettings::Open(dir);
    ::umask(previous);
    ASSERT_TRUE(store);
    store->SetString("_serverID", "42");
    store->Save();
    EXPECT_EQ(mode(file()), 0600u);
    EXPECT_EQ(mode(file().string() + "-wal"), 0600u);
    EXPECT_EQ(mode(file().string() + "-shm"), 0600u);
}

TEST_F(SqliteStoredSettingsTest, AnOlderFileWithLaxPermissionsIsTightenedWhenOpened) {
    { auto store = SqliteStoredSettings::Open(dir); }
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    auto store = SqliteStoredSettings::Open(dir);
    ASSERT_TRUE(store);
    EXPECT_EQ(mode(file()), 0600u);
}

TEST_F(SqliteStoredSettingsTest, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreStarts) {
    fs::create_directories(dir);
    std::ofstream(file()) << std::string(4096, 'x');
    auto store = SqliteStoredSettings::Open(dir);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("_balance"));
    store->SetString("_balance", "1");
    store->Save();

    int keptAside = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        keptAside += entry.path().filename().string().rfind("settings.db.broken-", 0) == 0 && fs::file_size(entry.path()) == 4096;
    EXPECT_EQ(keptAside, 1);
    EXPECT_FALSE(logged.empty());
    store.reset();
    EXPECT_EQ(SqliteStoredSettings::Open(dir)->GetString("_balance"), "1");
}

TEST_F(SqliteStoredSettingsTest, AnIntegerRowThatDoesNotReadCountsAsMissingAndTheRestLoads) {
    {
        auto store = SqliteStoredSettings::Open(dir);
        store->SetString("_name", "Guest7");
        store->Save();
    }
    rows("INSERT INTO settings (key, value, kind) VALUES ('_activetask1', 'three', 'int')");
    auto store = SqliteStoredSettings::Open(dir);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("_activetask1", 9), 9);
    EXPECT_EQ(store->GetString("_name"), "Guest7");
}

TEST_F(SqliteStoredSettingsTest, ADirectoryThatCannotBeCreatedGivesNoStore) {
    fs::create_directories(dir);
    std::ofstream(dir / "plain-file") << "x";
    EXPECT_EQ(SqliteStoredSettings::Open(dir / "plain-file" / "sub"), nullptr);
    EXPECT_FALSE(logged.empty());
}

// The child saves generation after generation of 100 keys and reports each committed one
// through a pipe; the parent kills it with SIGKILL at a different moment each round. The file
// must then hold exactly one whole generation: the last reported one or the one in flight.
TEST_F(SqliteStoredSettingsTest, AProcessKilledDuringAFlushLeavesTheOldOrTheNewValuesNeverAMix) {
    constexpr int keys = 100;
    for (int round = 0; round < 6; ++round) {
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            auto store = SqliteStoredSettings::Open(dir);
            if (!store) ::_exit(2);
            for (int generation = store->GetInt("generation") + 1;; ++generation) {
                for (int k = 0; k < keys; ++k) store->SetString("key" + std::to_string(k), std::to_string(generation));
                store->SetInt("generation", generation);
                store->Save();
                if (::write(channel[1], &generation, sizeof generation) != sizeof generation) ::_exit(3);
            }
        }
        ::close(channel[1]);
        int reported = 0;
        for (int i = 0; i <= round; ++i) ASSERT_EQ(::read(channel[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        ::usleep(static_cast<useconds_t>(round * 900));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << status;
        for (int value; ::read(channel[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);) reported = value;
        ::close(channel[0]);

        ASSERT_EQ(rows("PRAGMA integrity_check"), (std::vector<std::vector<std::string>>{{"ok"}}));
        auto store = SqliteStoredSettings::Open(dir);
        ASSERT_TRUE(store);
        const int generation = store->GetInt("generation");
        EXPECT_TRUE(generation == reported || generation == reported + 1) << "reported " << reported << ", found " << generation;
        for (int k = 0; k < keys; ++k)
            ASSERT_EQ(store->GetString("key" + std::to_string(k)), std::to_string(generation)) << "key" << k << " in round " << round;
    }
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << entry.path();
}

} // namespace
} // namespace platform
