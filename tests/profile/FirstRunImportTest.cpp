/*
 * Exercises the import of an earlier installation's preferences into a record that has never been
 * stored. A test writes pref.xml below its own temporary directory, points two LocalPlayer path
 * fields there, calls LoadLocalPlayer and then inspects the record, the store and the captured
 * log. The path fields must be set before the load, and again after a restart, because the reset
 * clears them. The kill test swaps the in-memory store for an SQLite one, since its data must
 * outlive a child process.
 */
#include "profile/ProfileFixture.h"

#include "platform/SqliteStoredSettings.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A first start on a device where an earlier installation left its preferences file.
class FirstRunImportTest : public ProfileFixture {
protected:
    void SetUp() override {
        // The base installs the empty store, the fixed clock and the log sink that a load relies
        // on, so it runs first.
        ProfileFixture::SetUp();
        // Process id and test name together keep test processes that run side by side out of each
        // other's files.
        root = fs::temp_directory_path() / ("brindle-import-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, and files left by an aborted run would look like an old
        // installation.
        fs::remove_all(root);
        // Only the directory is made here. The missing pref.xml is itself the starting state of
        // the test without an old file.
        fs::create_directories(root / "com.example.poker" / "shared_prefs");
        LocalPlayer::sharedPreferencesDirectory = root.string();
        LocalPlayer::applicationPackageId = "com.example.poker";
    }

    void TearDown() override {
        fs::remove_all(root);
        ProfileFixture::TearDown();
    }

    // The stream is a temporary, so the file is flushed and closed when the statement ends and a
    // load right after it sees the whole content.
    void writePreferences(const std::string& content) {
        std::ofstream(root / "com.example.poker" / "shared_prefs" / "pref.xml") << content;
    }

    // Settings point at the test directory again after a restart zeroed the record.
    void restartOnThisDevice() {
        restart();
        LocalPlayer::sharedPreferencesDirectory = root.string();
        LocalPlayer::applicationPackageId = "com.example.poker";
    }

    fs::path root;
};

// Both used values are out of range, so a raw copy into the record would show. The second BALANCE
// has no value and must not replace the first, while the token and "other" are entries the import
// has no use for.
const char* const OldPreferences = R"(<?xml version='1.0' encoding='utf-8' standalone='yes' ?>
<map>
    <string name="access_token">secret-token-123</string>
    <long name="BALANCE" value="-100" />
    <int name="currentlevel" value="0" />
    <int name="other" value="5" />
    <long name="BALANCE" />
</map>
)";

TEST_F(FirstRunImportTest, TheOldBalanceAndLevelSeedAFreshRecordThroughTheirSetters) {
    writePreferences(OldPreferences);
    LocalPlayer::LoadLocalPlayer();

    // The balance setter lifts -100 to 0 and the level setter lifts 0 to 1, while the log lines
    // below keep the raw numbers.
    EXPECT_EQ(LocalPlayer::balance, 0);
    EXPECT_EQ(LocalPlayer::level, 1);
    EXPECT_TRUE(logged("BALANCE IS PULLING NOW"));
    EXPECT_TRUE(logged("BALANCE is -100"));
    EXPECT_TRUE(logged("currentlevel is 0"));
    // Reads the saved map, so a flag that was written but still pending would fail here.
    EXPECT_EQ(store->saved().at("_firstTime"), platform::CachedStoredSettings::Value(std::string("False")));
    EXPECT_TRUE(LocalPlayer::_firstTime); // only the stored flag changes during this run
}

TEST_F(FirstRunImportTest, TheImportLogsTheTwoEntriesItReadsButNeverTheFile) {
    writePreferences(OldPreferences);
    LocalPlayer::LoadLocalPlayer();
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("secret-token-123"), std::string::npos) << line;
        EXPECT_EQ(line.find("<map>"), std::string::npos) << line;
    }
}

TEST_F(FirstRunImportTest, TheImportRunsOnceAndAgainOnlyAfterTheStoredKeysAreDeleted) {
    writePreferences(R"(<map><long name="BALANCE" value="250000" /><int name="currentlevel" value="12" /></map>)");
    LocalPlayer::LoadLocalPlayer();
    EXPECT_EQ(LocalPlayer::balance, 250000);
    EXPECT_EQ(LocalPlayer::level, 12);
    // 100 is neither the imported 250000 nor the default 50000, so the next load shows which
    // source it used.
    LocalPlayer::balance = 100;
    LocalPlayer::SaveLocalPlayer();

    restartOnThisDevice();
    LocalPlayer::LoadLocalPlayer();
    EXPECT_EQ(LocalPlayer::balance, 100);
    EXPECT_FALSE(LocalPlayer::_firstTime);

    // Removes the stored first-run flag too. The old file is still in place, so the next load
    // imports 250000 and 12 again.
    store->DeleteAll();
    restartOnThisDevice();
    LocalPlayer::LoadLocalPlayer();
    EXPECT_EQ(LocalPlayer::balance, 250000);
    EXPECT_EQ(LocalPlayer::level, 12);
}

// The first run is killed (SIGKILL) right after the import, before anything else saved: the next
// start must still find the imported balance and level, since the import never runs again.
TEST_F(FirstRunImportTest, AFirstRunKilledRightAfterTheImportKeepsIt) {
    writePreferences(R"(<map><long name="BALANCE" value="250000" /><int name="currentlevel" value="12" /></map>)");
    const fs::path data = root / "data";
    // The child sends one byte once its load has returned. Without that signal the kill could land
    // before the import.
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        std::shared_ptr<platform::StoredSettings> settings = platform::SqliteStoredSettings::Open(data);
        if (!settings) ::_exit(2);
        platform::StoredSettings::SetInstance(settings);
        LocalPlayer::LoadLocalPlayer();
        const char done = 1;
        if (::write(channel[1], &done, 1) != 1) ::_exit(3);
        // Waits without ever returning, so no destructor or exit handler can save anything before
        // the kill.
        for (;;) ::pause();
    }
    ::close(channel[1]);
    char done = 0;
    // The parent has closed its own write end, so a child that exits early gives end of file: read
    // returns 0 and the test fails instead of hanging.
    ASSERT_EQ(::read(channel[0], &done, 1), 1);
    ::close(channel[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Holds only if the signal ended the child, not an exit of its own.
    ASSERT_TRUE(WIFSIGNALED(status));

    restartOnThisDevice();
    std::shared_ptr<platform::StoredSettings> settings = platform::SqliteStoredSettings::Open(data);
    ASSERT_TRUE(settings);
    platform::StoredSettings::SetInstance(settings);
    LocalPlayer::LoadLocalPlayer();
    // pref.xml still exists, so this check is what shows that the numbers below come from the
    // store and not from a second import.
    EXPECT_FALSE(LocalPlayer::_firstTime);
    EXPECT_EQ(LocalPlayer::balance, 250000);
    EXPECT_EQ(LocalPlayer::level, 12);
}

TEST_F(FirstRunImportTest, WithoutAnOldFileTheFreshRecordKeepsItsDefaultsSilently) {
    LocalPlayer::LoadLocalPlayer();
    EXPECT_EQ(LocalPlayer::balance, 50000);
    EXPECT_EQ(LocalPlayer::level, 1);
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(store->HasKey("_firstTime"));
}

TEST_F(FirstRunImportTest, AnUnreadableOrMalformedFileIsLoggedAndSkippedAndTheLoadCompletes) {
    struct Case { const char* what; std::function<void()> prepare; };
    const fs::path file = root / "com.example.poker" / "shared_prefs" / "pref.xml";
    const std::vector<Case> cases = {
        {"not XML", [&] { writePreferences("<map><long name=\"BALANCE\" value=\"9\""); }},
        {"a directory", [&] { fs::create_directories(file); }},
        {"a value that is no number", [&] { writePreferences(R"(<map><long name="BALANCE" value="many" /></map>)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left. While the path is still a directory, writePreferences
        // could not open it as a file.
        fs::remove_all(file);
        c.prepare();
        // Drops the flag stored by the case before, or the import would be skipped from the second
        // case on.
        store->DeleteAll();
        restartOnThisDevice();
        // A restart keeps the captured lines, so they are cleared to count one warning per case.
        warnings.clear();
        LocalPlayer::LoadLocalPlayer();
        EXPECT_EQ(LocalPlayer::balance, 50000);
        EXPECT_EQ(warnings.size(), 1u);
        EXPECT_EQ(store->GetString("_firstTime"), "False");
        EXPECT_EQ(store->GetString("_name"), ""); // the load went on; nothing else was saved
        EXPECT_TRUE(LocalPlayer::isInitialized);
    }
}

} // namespace
