// Runs the built `brindle` on console scripts, as a player's script or CI would.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Outcome {
    int status = -1;
    std::string out;
};

class BrindleRun : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("brindle-e2e-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs brindle with these arguments (and the script, if any), standard error folded in.
    Outcome brindle(const std::string& arguments, const std::string& script = "") {
        std::string command = std::string(BRINDLE_BINARY_DIR "/brindle ") + arguments;
        if (!script.empty()) {
            auto file = dir / "script.txt";
            std::ofstream(file) << script;
            command += " --script '" + file.string() + "'";
        }
        command += " 2>&1 </dev/null";
        Outcome outcome;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return outcome;
        std::array<char, 4096> buffer{};
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) outcome.out.append(buffer.data(), n);
        int raw = ::pclose(pipe);
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return outcome;
    }
    std::string dataDir() const { return "--data-dir '" + (dir / "data").string() + "'"; }
};

} // namespace

std::size_t screens(const std::string& out) {
    std::size_t n = 0;
    for (std::size_t at = out.find("scene "); at != std::string::npos; at = out.find("\nscene ", at + 1)) ++n;
    return n;
}

TEST_F(BrindleRun, TheConsolePrintsTheStartSceneAfterEveryCommandAndKeepsItsDataDirectoryPrivate) {
    auto run = brindle("--console --fast --seed 7 " + dataDir(), "show\nwait 1\nback\nquit\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.rfind("scene ", 0), 0u) << run.out;
    EXPECT_EQ(screens(run.out), 4u) << "the first screen, then one per command before quit:\n" << run.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "settings.db"));
    auto perms = std::filesystem::status(dir / "data").permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

TEST_F(BrindleRun, AScriptPressingAMissingControlReportsItAndStrictExitsNonZero) {
    const std::string script = "press Nowhere\nshow\n";
    auto lenient = brindle("--console --fast " + dataDir(), script);
    EXPECT_EQ(lenient.status, 0);
    EXPECT_NE(lenient.out.find("\nerror no control \"Nowhere\" to press\n"), std::string::npos) << lenient.out;
    EXPECT_EQ(screens(lenient.out), 3u) << "the session went on";

    auto strict = brindle("--console --fast --strict " + dataDir(), script);
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(screens(strict.out), 3u);
}

TEST_F(BrindleRun, TheCommandLineRefusesWhatItCannotDoWithAClearMessage) {
    auto now = brindle("--console --now '2024-03-09 23:59:00' " + dataDir());
    EXPECT_EQ(now.status, 2);
    EXPECT_NE(now.out.find("--now only works with --fast"), std::string::npos) << now.out;

    auto badNow = brindle("--console --fast --now 'tomorrow' " + dataDir());
    EXPECT_EQ(badNow.status, 2);

    auto both = brindle("--window --console " + dataDir());
    EXPECT_NE(both.status, 0);
    EXPECT_NE(both.out.find("excludes"), std::string::npos) << both.out;

    auto version = brindle("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find("brindle 0.1.0"), std::string::npos);

    auto help = brindle("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--console", "--window", "--fast", "--seed", "--data-dir", "--web-base", "--now", "--log",
                               "--script", "--strict", "--screenshot", "--notifications"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST_F(BrindleRun, WaitingTwoHoursOnTheVirtualClockFromAGivenStartTimeWorks) {
    auto run = brindle("--console --fast --strict --now '2024-03-09 23:00:00' " + dataDir(), "wait 7200\nshow\nquit\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(screens(run.out), 3u) << run.out;
}

TEST_F(BrindleRun, NotificationsListsTheNextReminderWhileTheSwitchIsOnAndNothingAfterItIsOff) {
    auto none = brindle("--notifications " + dataDir());
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "no notifications pending\n");

    auto play = brindle("--console --fast --strict --now '2030-05-02 19:11:00' " + dataDir(), "wait 4\nquit\n");
    ASSERT_EQ(play.status, 0) << play.out;
    auto on = brindle("--notifications " + dataDir());
    EXPECT_EQ(on.status, 0);
    EXPECT_EQ(on.out.rfind("2030-05-03 19:10:00  Velmoria_notification  \"Velmoria Poker\"  \"", 0), 0u) << on.out;
    EXPECT_EQ(std::count(on.out.begin(), on.out.end(), '\n'), 1) << on.out;

    auto off = brindle("--console --fast --strict --now '2030-05-02 19:12:00' " + dataDir(),
                       "wait 4\npress settings\npress notifications\nquit\n");
    ASSERT_EQ(off.status, 0) << off.out;
    EXPECT_EQ(brindle("--notifications " + dataDir()).out, "no notifications pending\n");

    // The switch is stored off: the next start schedules nothing.
    ASSERT_EQ(brindle("--console --fast --strict --now '2030-05-02 19:13:00' " + dataDir(), "wait 4\nquit\n").status, 0);
    EXPECT_EQ(brindle("--notifications " + dataDir()).out, "no notifications pending\n");
}

TEST_F(BrindleRun, TheVideoOfferPlaysTheOverlayInTheConsoleAndPaysOnce) {
    auto run = brindle("--console --fast --strict " + dataDir(),
                       "wait 4\npress watchvideo\npress yes\nshow\nwait 6\nshow\nquit\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("text RewardedVideoOverlay/AdCountdown \"Reward in 5 s\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("control RewardedVideoOverlay/closevideo"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("You recevied $1000 chips!"), std::string::npos) << run.out;
}
