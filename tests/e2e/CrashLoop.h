#pragma once
// The built game run over pipes and killed with SIGKILL, and what it left in settings.db: the
// helpers of the crash loops (NeverLoseTest.cpp, NeverLoseOnlineTest.cpp).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace crashloop {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One run of the game, command by command over pipes on the virtual clock.
class Game {
public:
    // `extra` arguments follow the usual ones; standard error goes to `errors` (or nowhere).
    Game(const fs::path& dataDir, unsigned seed, bool unprivileged = false, const std::vector<std::string>& extra = {},
         const fs::path& errors = {}) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            const int null = errors.empty() ? ::open("/dev/null", O_WRONLY) : ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(null, 2);
            for (int fd : {in[0], in[1], out[0], out[1], null}) ::close(fd);
            const std::string binary = BRINDLE_BINARY_DIR "/brindle", data = dataDir.string(), seedText = std::to_string(seed);
            std::vector<std::string> words;
            if (unprivileged) words = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
            // --no-strict: every command is followed by the unknown "sync", whose error marks the screen's end.
            for (const std::string& word : {binary, std::string("--console"), std::string("--fast"), std::string("--no-strict"), std::string("--seed"), seedText,
                                            std::string("--data-dir"), data})
                words.push_back(word);
            words.insert(words.end(), extra.begin(), extra.end());
            std::vector<char*> argv;
            for (auto& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        input_ = in[1];
        output_ = out[0];
        screen_ = readUntilQuiet(); // the first screen
    }
    ~Game() {
        kill();
        if (input_ >= 0) ::close(input_);
        if (output_ >= 0) ::close(output_);
    }

    // Sends a command and returns the screen printed after it (a marker command ends it).
    const std::string& send(const std::string& command) {
        write(command + "\nsync\n");
        screen_ = readUntil("error unknown command \"sync\"");
        return screen_;
    }
    // Returns without waiting for an answer, which lets a test kill the game in the middle of the
    // commands.
    void write(const std::string& text) { [[maybe_unused]] auto n = ::write(input_, text.data(), text.size()); }

    // SIGKILL cannot be caught, so the game gets no chance to save or close anything. Waiting for
    // the child ensures it is gone before the caller opens its files. A second call does nothing,
    // so the destructor may follow an explicit kill.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    int quit() {
        write("quit\n");
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        // A game ended by a signal gives -1, which no normal exit status can equal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& screen() const { return screen_; }
    // Tells whether the fork succeeded and neither kill nor quit has reaped the child yet; it does
    // not probe the process.
    bool running() const { return pid_ > 0; }

private:
    std::string readUntil(const std::string& marker) {
        std::string text;
        const auto until = Clock::now() + std::chrono::seconds(60);
        char buffer[8192];
        // The whole text is searched each time because the marker may arrive split over two reads.
        while (text.find(marker) == std::string::npos && Clock::now() < until) {
            pollfd fd{output_, POLLIN, 0};
            // The one-second limit brings a silent game back to the deadline check.
            if (::poll(&fd, 1, 1000) <= 0) continue;
            const ssize_t n = ::read(output_, buffer, sizeof buffer);
            // End of file means the game has gone; what it printed so far is still returned.
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }
    std::string readUntilQuiet() {
        write("sync\n");
        return readUntil("error unknown command \"sync\"");
    }

    pid_t pid_ = -1;
    int input_ = -1, output_ = -1;
    std::string screen_;
};

// The number in the screen's PlayerBalance line ("$49980"); nullopt when there is none.
inline std::optional<long long> shownBalance(const std::string& screen) {
    // The last match is the newest balance. The marker is 16 characters long, so for "$49980" the
    // number starts right after the dollar sign and atoll stops at the closing quote.
    const auto at = screen.rfind("PlayerBalance \"$");
    if (at == std::string::npos) return std::nullopt;
    return std::atoll(screen.c_str() + at + 16);
}

// Integrity is "ok" for a whole database and empty if it could not be opened; balance is empty
// when no such row was read.
struct Stored {
    std::string integrity;
    std::optional<long long> balance;
};

inline Stored stored(const fs::path& dataDir) {
    Stored result;
    sqlite3* db = nullptr;
    // Read-only opening never creates a missing file, so looking at the record cannot make one.
    if (sqlite3_open_v2((dataDir / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW) result.integrity = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = '_balance'", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW) result.balance = std::atoll(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    // SQLite may hand out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return result;
}

// Runs `sql` on a database file opened read-only; each row's columns as texts. nullopt when the
// file does not open or fails its integrity check.
inline std::optional<std::vector<std::vector<std::string>>> query(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::optional<std::vector<std::vector<std::string>>> rows;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        rows.emplace();
        for (const std::string& text : {std::string("PRAGMA integrity_check"), sql}) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, text.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
                rows.reset();
                break;
            }
            while (sqlite3_step(statement) == SQLITE_ROW) {
                std::vector<std::string> row;
                for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                    const auto* value = sqlite3_column_text(statement, c);
                    row.emplace_back(value ? reinterpret_cast<const char*>(value) : "");
                }
                if (text.starts_with("PRAGMA")) {
                    if (row.empty() || row[0] != "ok") rows.reset();
                } else {
                    rows->push_back(std::move(row));
                }
            }
            sqlite3_finalize(statement);
            if (!rows) break;
        }
    }
    sqlite3_close(db);
    return rows;
}

// Every stored key with its value as text; empty when the file does not open.
inline std::map<std::string, std::string> storedValues(const fs::path& dataDir) {
    std::map<std::string, std::string> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM settings", -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* value = sqlite3_column_text(statement, 1);
            values[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] = value ? reinterpret_cast<const char*>(value) : "";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return values;
}

// A stored integer text; `otherwise` when the key is missing.
inline long long number(const std::map<std::string, std::string>& values, const std::string& key, long long otherwise = 0) {
    const auto it = values.find(key);
    return it == values.end() ? otherwise : std::atoll(it->second.c_str());
}

// The statistics' text and the record's local counters are saved together, and every dealt round
// is either counted or stored as in play: no count without its chips, no round counted nowhere.
inline void expectCountsWhole(const std::map<std::string, std::string>& values, bool afterRestart) {
    const auto statsText = values.find("_playerstats");
    const nlohmann::json stats = statsText == values.end() || statsText->second.empty() ? nlohmann::json::object() : nlohmann::json::parse(statsText->second, nullptr, false);
    ASSERT_TRUE(stats.is_object());
    const auto stat = [&](const char* name) { return stats.value(name, 0LL); };
    EXPECT_EQ(stat("TwinAmt"), number(values, "_winslocal"));
    EXPECT_EQ(stat("MpPlayedNo"), number(values, "_losecountlocal"));
    EXPECT_EQ(stat("TourPlayNo"), number(values, "_foldcountlocal"));
    EXPECT_EQ(stat("BadgesNo"), number(values, "_pushlocal"));
    EXPECT_EQ(stat("MaxBetNo"), number(values, "_bonusplaylocal"));

    long long inPlay = 0;
    if (const auto round = values.find("_dealtround"); round != values.end()) {
        EXPECT_FALSE(afterRestart) << "the restart settled the stored round";
        const nlohmann::json r = nlohmann::json::parse(round->second, nullptr, false);
        ASSERT_TRUE(r.is_object()) << round->second;
        if (r.value("decision", 0) != -1 && (r.value("settled", 0) & 1) == 0) inPlay = 1;
    }
    EXPECT_EQ(stat("TRoundNo"), number(values, "_gameplayedofflinelocal") + inPlay) << "every dealt round counted or in play";
}

class NeverLose : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests running side by side out of each other's
        // directories.
        dir = fs::temp_directory_path() / ("brindle-neverlose-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ignored;
        // A test may have taken rights away from the data directory; without them back its
        // contents could not be deleted.
        fs::permissions(data(), fs::perms::owner_all, ignored);
        fs::remove_all(dir, ignored);
    }
    // SetUp creates only the parent, so a test's first run begins without this directory.
    fs::path data() const { return dir / "data"; }

    static void toTable(Game& game) {
        game.send("wait 4");
        game.send("press play");
        game.send("press play0");
    }
    // One round of one Ante chip; the screen when it is over.
    static std::string round(Game& game, bool fold) {
        game.send("press AnteBox");
        game.send("press Deal");
        game.send("wait 3");
        game.send(fold ? "press Fold" : "press bet1");
        return game.send("wait 8");
    }

    fs::path dir;
};

} // namespace crashloop
