// The built game killed with SIGKILL while it plays and saves, and started on files it cannot
// write or that are damaged: the stored record never holds less than the last paid round, the
// file is never corrupt, and the player is told on screen what could not be saved.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One run of the game, command by command over pipes on the virtual clock.
class Game {
public:
    Game(const fs::path& dataDir, unsigned seed, bool unprivileged = false) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            for (int fd : {in[0], in[1], out[0], out[1], null}) ::close(fd);
            const std::string binary = BRINDLE_BINARY_DIR "/brindle", data = dataDir.string(), seedText = std::to_string(seed);
            if (unprivileged)
                ::execl("/usr/bin/setpriv", "setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", binary.c_str(),
                        "--console", "--fast", "--seed", seedText.c_str(), "--data-dir", data.c_str(), nullptr);
            ::execl(binary.c_str(), "brindle", "--console", "--fast", "--seed", seedText.c_str(), "--data-dir", data.c_str(), nullptr);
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
    void write(const std::string& text) { [[maybe_unused]] auto n = ::write(input_, text.data(), text.size()); }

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
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& screen() const { return screen_; }

private:
    std::string readUntil(const std::string& marker) {
        std::string text;
        const auto until = Clock::now() + std::chrono::seconds(60);
        char buffer[8192];
        while (text.find(marker) == std::string::npos && Clock::now() < until) {
            pollfd fd{output_, POLLIN, 0};
            if (::poll(&fd, 1, 1000) <= 0) continue;
            const ssize_t n = ::read(output_, buffer, sizeof buffer);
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
std::optional<long long> shownBalance(const std::string& screen) {
    const auto at = screen.rfind("PlayerBalance \"$");
    if (at == std::string::npos) return std::nullopt;
    return std::atoll(screen.c_str() + at + 16);
}

struct Stored {
    std::string integrity;
    std::optional<long long> balance;
};

Stored stored(const fs::path& dataDir) {
    Stored result;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW) result.integrity = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = '_balance'", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW) result.balance = std::atoll(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

class NeverLose : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brindle-neverlose-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(data(), fs::perms::owner_all, ignored);
        fs::remove_all(dir, ignored);
    }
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

// Killed right after rounds were paid (the game idle, waiting for the next command), the stored
// balance is the one the screen shows; killed at any moment of a round, it is never below the
// last paid round's less that one round's stakes, and the file is whole. Every run goes on
// from what the last one stored. BRINDLE_CRASH_RUNS sets the number of runs (tests/crash-loop).
TEST_F(NeverLose, KilledDuringPlayTheStoreKeepsEveryPaidRound) {
    const char* runsText = std::getenv("BRINDLE_CRASH_RUNS");
    const int runs = runsText ? std::atoi(runsText) : 12;
    std::mt19937 random(runsText ? std::random_device{}() : 20240309u);
    int exact = 0;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Game game(data(), static_cast<unsigned>(random()));
        const Stored before = stored(data());
        toTable(game);
        long long paid = *shownBalance(game.screen());
        if (before.balance) {
            ASSERT_EQ(paid, *before.balance) << "the table shows what was stored";
        }
        const int rounds = 1 + static_cast<int>(random() % 3);
        for (int r = 0; r < rounds; ++r) {
            const std::string over = round(game, random() % 4 == 0);
            ASSERT_NE(over.find("/Clear"), std::string::npos) << over;
            paid = *shownBalance(over);
            game.send("press Clear");
            game.send("wait 2");
        }
        const bool idle = random() % 2 == 0;
        if (!idle) { // somewhere in the next round, saves included
            game.write("press AnteBox\npress Deal\nwait 3\npress bet1\nwait 8\n");
            ::usleep(static_cast<useconds_t>(random() % 400000));
        }
        game.kill();
        const Stored after = stored(data());
        ASSERT_EQ(after.integrity, "ok");
        ASSERT_TRUE(after.balance);
        if (idle) {
            EXPECT_EQ(*after.balance, paid) << "killed right after the round was paid";
            ++exact;
        } else {
            EXPECT_GE(*after.balance, paid - 30) << "one round's stakes at most";
        }
        if (*after.balance < 1000) fs::remove_all(data()); // a poor record starts afresh
    }
    std::cout << runs << " kills, " << exact << " right after a paid round\n";
}

TEST_F(NeverLose, AReadOnlyDataDirectoryShowsTheStoredRecordAndTheWarning) {
    {
        Game game(data(), 7);
        toTable(game);
        round(game, false);
        ASSERT_EQ(game.quit(), 0);
    }
    const long long kept = *stored(data()).balance;
    const bool root = ::geteuid() == 0;
    if (root) { // root writes anywhere: the game runs as nobody, owner of the directory
        for (const auto& entry : fs::directory_iterator(data())) ::chown(entry.path().c_str(), 65534, 65534);
        ::chown(data().c_str(), 65534, 65534);
    }
    for (const auto& entry : fs::directory_iterator(data())) fs::permissions(entry.path(), fs::perms::owner_read);
    fs::permissions(data(), fs::perms::owner_read | fs::perms::owner_exec);
    Game game(data(), 8, root);
    const std::string home = game.send("wait 4");
    EXPECT_EQ(shownBalance(home), kept) << home;
    EXPECT_NE(home.find("\"Your progress cannot be saved right now. The game keeps trying.\""), std::string::npos) << home;
    toTable(game);
    round(game, false);
    EXPECT_EQ(game.quit(), 0);
    EXPECT_EQ(stored(data()).balance, kept) << "the file is left as it was";
}

TEST_F(NeverLose, ATruncatedSaveIsSetAsideWithANotice) {
    {
        Game game(data(), 7);
        toTable(game);
        round(game, false);
        ASSERT_EQ(game.quit(), 0);
    }
    const fs::path file = data() / "settings.db";
    fs::resize_file(file, fs::file_size(file) - 1);
    const auto cut = fs::file_size(file);
    Game game(data(), 8);
    const std::string screen = game.send("show");
    const auto at = screen.find("\"A damaged save was set aside as settings.db.broken-");
    ASSERT_NE(at, std::string::npos) << screen;
    const std::string name = screen.substr(at + 33, screen.find('"', at + 1) - at - 33);
    EXPECT_EQ(fs::file_size(data() / name), cut);
    EXPECT_EQ(game.quit(), 0);
}

} // namespace
