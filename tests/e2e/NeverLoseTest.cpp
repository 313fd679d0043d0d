// The built game killed with SIGKILL while it plays and saves, and started on files it cannot
// write or that are damaged: the stored record never holds less than the last paid round, the
// file is never corrupt, and the player is told on screen what could not be saved.
#include "e2e/CrashLoop.h"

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
using namespace crashloop;

// Killed right after rounds were paid (the game idle, waiting for the next command), the stored
// balance is the one the screen shows; killed at any moment of a round, it is never below the
// last paid round's less that one round's stakes, and the file is whole. A round killed after
// its deal is stored with its stakes, and the next run plays it on. Every run goes on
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
        expectCountsWhole(storedValues(data()), false); // every dealt round counted or stored in play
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

// The player's cards as the table prints them, in slot order.
std::vector<std::string> playerCards(const std::string& screen) {
    std::vector<std::string> cards;
    for (int i = 0; i < 5; ++i) {
        const std::string label = "picture Canvas/PlayerCards/PlayerCards" + std::to_string(i) + " \"";
        const auto at = screen.rfind(label);
        cards.push_back(at == std::string::npos ? "" : screen.substr(at + label.size(), screen.find('"', at + label.size()) - at - label.size()));
    }
    return cards;
}

// Killed at its decision, the round comes back at the next start with its cards and its stakes,
// the decision still the player's, and settles once.
TEST_F(NeverLose, ARoundKilledAtItsDecisionComesBackWithItsCards) {
    std::vector<std::string> dealt;
    {
        Game game(data(), 5);
        toTable(game);
        game.send("press AnteBox");
        game.send("press Deal");
        dealt = playerCards(game.send("wait 3"));
        ASSERT_NE(dealt[0], "") << game.screen();
        game.kill();
    }
    ASSERT_TRUE(storedValues(data()).contains("_dealtround"));
    const long long staked = *stored(data()).balance;
    Game game(data(), 6);
    game.send("wait 4");
    const std::string back = game.send("wait 3");
    EXPECT_NE(back.find("scene GameScene"), std::string::npos) << "straight to the table";
    EXPECT_EQ(playerCards(back), dealt);
    EXPECT_NE(back.find("control Canvas/ControlButtons/bet1"), std::string::npos) << back;
    EXPECT_EQ(shownBalance(back), staked) << "no stake taken again";
    game.send("press bet1");
    game.send("wait 8");
    EXPECT_EQ(game.quit(), 0);
    const auto values = storedValues(data());
    EXPECT_FALSE(values.contains("_dealtround"));
    expectCountsWhole(values, true);
    EXPECT_EQ(number(values, "_gameplayedofflinelocal"), 1) << "settled once";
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
    const auto played = stored(data()).balance;
    const fs::path file = data() / "settings.db";
    { // no free page at the end, so the byte cut off is one the records use
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; VACUUM", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    fs::resize_file(file, fs::file_size(file) - 1);
    const auto cut = fs::file_size(file);
    Game game(data(), 8);
    const std::string screen = game.send("show");
    const auto at = screen.find("\"A damaged save was set aside as settings.db.broken-");
    ASSERT_NE(at, std::string::npos) << screen;
    const std::string name = screen.substr(at + 33, screen.find(". ", at + 1) - at - 33);
    EXPECT_NE(screen.find("saved values in it still read and were kept.\"", at), std::string::npos) << screen;
    EXPECT_EQ(fs::file_size(data() / name), cut);
    EXPECT_EQ(game.quit(), 0);
    EXPECT_EQ(stored(data()).balance, played) << "the rows that still read are the record";
}

} // namespace
