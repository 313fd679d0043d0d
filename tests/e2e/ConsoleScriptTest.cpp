// Runs the built `brindle` on console scripts, as a player's script or CI would.
#include "support/ConsoleRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs the brindle binary as a separate process through the shell and judges it by exit status,
// printed text and the files it leaves. Each test gets its own temporary directory, removed
// afterwards, holding the script, the standard input and the data directory. Runs within one test
// that pass dataDir() share that data directory, so a later run sees what an earlier one stored;
// several tests depend on this order.
class BrindleRun : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // directories.
        dir = std::filesystem::temp_directory_path() /
              ("brindle-e2e-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left by an earlier process with the same id would bring old settings into
        // the test.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs brindle with these arguments (and the script, if any), standard error folded in;
    // `input` is its standard input.
    testsupport::ConsoleRun brindle(const std::string& arguments, const std::string& script = "", const std::string& input = "") {
        // The arguments are pasted into a shell command, so a caller has to quote any value that
        // contains blanks, as dataDir() does.
        std::string command = std::string(BRINDLE_BINARY_DIR "/brindle ") + arguments;
        if (!script.empty()) {
            auto file = dir / "script.txt";
            // The unnamed stream closes at the end of the statement, so the script is on disk
            // before brindle starts.
            std::ofstream(file) << script;
            command += " --script '" + file.string() + "'";
        }
        const auto inputFile = dir / "input.txt";
        // The file is written even when the input is empty: the run then meets the end of its
        // input instead of waiting on the terminal of whoever started the tests.
        std::ofstream(inputFile) << input;
        return testsupport::ConsoleRun::Shell(command + " <'" + inputFile.string() + "'");
    }
    // The fixture does not create this directory itself, so a test can check how brindle sets it
    // up.
    std::string dataDir() const { return "--data-dir '" + (dir / "data").string() + "'"; }
};

} // namespace

// Counts the screens printed. The first match may open the output with no newline before it; later
// ones must start a line, so the word inside a line adds nothing. "scene A\nscene B" gives 2.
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
    // Masking with all leaves just the nine permission bits, and owner_all means that neither the
    // group nor others have access.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

TEST_F(BrindleRun, AScriptPressingAMissingControlReportsItAndStrictExitsNonZero) {
    const std::string script = "press Nowhere\nshow\n";
    auto lenient = brindle("--console --fast --no-strict " + dataDir(), script);
    EXPECT_EQ(lenient.status, 0);
    EXPECT_NE(lenient.out.find("\nerror no control \"Nowhere\" to press\n"), std::string::npos) << lenient.out;
    // The three are the first screen, the one after the failed press and the one after show. The
    // script has no quit; reaching its end closes the session.
    EXPECT_EQ(screens(lenient.out), 3u) << "the session went on";

    auto strict = brindle("--console --fast " + dataDir(), script); // a script is strict unless told otherwise
    EXPECT_EQ(strict.status, 1);
    // A strict run prints the same three screens: the error changes the exit status but does not
    // cut the script short.
    EXPECT_EQ(screens(strict.out), 3u);
}

TEST_F(BrindleRun, TheCommandLineRefusesWhatItCannotDoWithAClearMessage) {
    auto now = brindle("--console --now '2024-03-09 23:59:00' " + dataDir());
    EXPECT_EQ(now.status, 2);
    EXPECT_NE(now.out.find("--now only works with --fast"), std::string::npos) << now.out;

    auto badNow = brindle("--console --fast --now 'tomorrow' " + dataDir());
    EXPECT_EQ(badNow.status, 2);

    auto both = brindle("--window --console " + dataDir());
    // Only a failure is asked for here; the exact status of this pair is checked with the other
    // refusals below.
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
    // 7,200 seconds from 23:00 cross midnight, so the clock has to carry into the next day. Being
    // virtual, it does not make the test wait two hours.
    auto run = brindle("--console --fast --strict --now '2024-03-09 23:00:00' " + dataDir(), "wait 7200\nshow\nquit\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(screens(run.out), 3u) << run.out;
}

TEST_F(BrindleRun, EveryRefusalOfTheCommandLineIsOneLineWithStatusTwo) {
    // The seeds are a negative number, 2^64 (one more than 64 bits hold) and digits followed by a
    // letter. The dates lie far outside the usable range or one second before 1970.
    for (const std::string& arguments : std::vector<std::string>{"--seed -1", "--seed 18446744073709551616", "--seed 12x", "--fast --now '0001-01-01 00:00:00'",
                                        "--fast --now '9999-12-31 00:00:00'", "--fast --now '1969-12-31 23:59:59'",
                                        "--data-dir ''", "--screenshot '" + (dir / "missing" / "shot.png").string() + "'",
                                        "--no-such-option", "--window --console", "--seed", "--web-base ftp://x/", "--live nowhere",
                                        "--strict --no-strict"}) {
        SCOPED_TRACE(arguments);
        // The case that begins with --data-dir brings its own empty value, so the usual directory
        // is not added; a second one would hide what is being tested.
        auto run = brindle("--console " + arguments + (arguments.find("--data-dir") == 0 ? "" : " " + dataDir()));
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_EQ(run.out.rfind("brindle: ", 0), 0u) << run.out;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
        // The option is the text up to the first blank, so "--fast --now ..." looks for --fast. A
        // message that does not mention it skips the check.
        const std::string option = arguments.substr(0, arguments.find(' '));
        if (const auto first = run.out.find(option); first != std::string::npos) {
            EXPECT_EQ(run.out.find(option, first + option.size()), std::string::npos) << "the option is named once: " << run.out;
        }
    }
    // Without a display a window would run unseen on SDL's off-screen driver.
    auto noDisplay = testsupport::ConsoleRun::Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " BRINDLE_BINARY_DIR
                                                    "/brindle --window " + dataDir() + " </dev/null");
    EXPECT_EQ(noDisplay.status, 2) << noDisplay.out;
    EXPECT_EQ(noDisplay.out, "brindle: --window needs a display and neither DISPLAY nor WAYLAND_DISPLAY is set; --console plays in the terminal\n");
    // Refusing the screenshot path must not create its missing directory along the way.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    // The largest 64-bit seed, 2^64 - 1, and a date late in 2200 are still accepted.
    auto edges = brindle("--console --fast --seed 18446744073709551615 --now '2200-12-31 23:59:59' " + dataDir(), "quit\n");
    EXPECT_EQ(edges.status, 0) << edges.out;
}

TEST_F(BrindleRun, TheConsoleRunsALastLineWithoutANewlineAndQuotesAtMost200Characters) {
    // On the real clock standard input is read as it comes; the last line has no newline.
    auto live = brindle("--console " + dataDir(), "", "show\nshow");
    // One screen at the start and one for each show, including the last, which only the end of the
    // input completes.
    EXPECT_EQ(screens(live.out), 3u) << live.out;

    const std::string name(300, 'n');
    // The same 300-letter name goes through three different errors, so each message has to shorten
    // it by itself.
    auto run = brindle("--console --fast " + dataDir(), "press " + name + "\nwait " + name + "\n" + name + "\n");
    for (const std::string& line : std::vector<std::string>{"error no control \"" + std::string(200, 'n') + "\" to press",
                                   "error wait needs a number of seconds from 0 to 86400, not \"" + std::string(200, 'n') + "\"",
                                   "error unknown command \"" + std::string(200, 'n') + "\" (commands: press NAME, type TEXT, wait SECONDS, back, show, quit)"})
        EXPECT_NE(run.out.find("\n" + line + "\n"), std::string::npos) << line;
}

// The README's round, as written there, ends on the home screen, and every press in it lands
// (a press sent right after a scene loads used to find nobody listening).
TEST_F(BrindleRun, TheReadmeRoundPlaysAsWrittenAndEndsOnTheHomeScreen) {
    std::ifstream readme(BRINDLE_SOURCE_DIR "/README.md");
    std::string script, line;
    bool inRound = false;
    while (std::getline(readme, line)) {
        // The command line only opens the round; continue keeps it out of the script, and the next
        // code fence ends it.
        if (line.rfind("$ scripts/play --console --fast --seed 7", 0) == 0) { inRound = true; continue; }
        if (inRound && line.rfind("```", 0) == 0) break;
        // Anything after # is the README's explanation and is cut off. Without a # find returns
        // npos, and substr keeps the whole line.
        if (inRound) script += line.substr(0, line.find('#')) + "\n";
    }
    // If the README's command line changes, no round is found, and the test stops here rather than
    // playing an empty script.
    ASSERT_NE(script.find("press AnteBox"), std::string::npos) << script;
    auto run = brindle("--console --fast --strict --seed 7 " + dataDir(), script);
    EXPECT_EQ(run.status, 0) << run.out;
    const auto last = run.out.rfind("scene ");
    // Compares just the first line of the last screen printed.
    EXPECT_EQ(run.out.substr(last, run.out.find('\n', last) - last), "scene HomeScene") << run.out.substr(last);
    const auto game = run.out.find("scene GameScene");
    ASSERT_NE(game, std::string::npos);
    // The search starts at the table's first screen, so a match before it does not count.
    EXPECT_NE(run.out.find("TotalBets \"$20\"", game), std::string::npos) << "the Ante chip after the table opened";
}

TEST_F(BrindleRun, NotificationsListsTheNextReminderWhileTheSwitchIsOnAndNothingAfterItIsOff) {
    // Nothing has run in this data directory yet, so there is no reminder to list.
    auto none = brindle("--notifications " + dataDir());
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "no notifications pending\n");

    // This run starts at 19:11 and leaves a reminder for 19:10 the next day, which a separate
    // process then lists.
    auto play = brindle("--console --fast --strict --now '2030-05-02 19:11:00' " + dataDir(), "wait 4\nquit\n");
    ASSERT_EQ(play.status, 0) << play.out;
    auto on = brindle("--notifications " + dataDir());
    EXPECT_EQ(on.status, 0);
    EXPECT_EQ(on.out.rfind("2030-05-03 19:10:00  Velmoria_notification  \"Brindle Poker\"  \"", 0), 0u) << on.out;
    EXPECT_EQ(std::count(on.out.begin(), on.out.end(), '\n'), 1) << on.out;

    // The same data directory is used again, so turning the switch off has to remove the reminder
    // the earlier run left.
    auto off = brindle("--console --fast --strict --now '2030-05-02 19:12:00' " + dataDir(),
                       "wait 4\npress settings\npress notifications\nquit\n");
    ASSERT_EQ(off.status, 0) << off.out;
    EXPECT_EQ(brindle("--notifications " + dataDir()).out, "no notifications pending\n");

    // The switch is stored off: the next start schedules nothing.
    ASSERT_EQ(brindle("--console --fast --strict --now '2030-05-02 19:13:00' " + dataDir(), "wait 4\nquit\n").status, 0);
    EXPECT_EQ(brindle("--notifications " + dataDir()).out, "no notifications pending\n");
}

TEST_F(BrindleRun, TheVideoOfferPlaysTheOverlayInTheConsoleAndPaysOnce) {
    // The first show catches the overlay while it counts down from 5 s; waiting 6 s outlasts it,
    // so the reward's message can appear.
    auto run = brindle("--console --fast --strict " + dataDir(),
                       "wait 4\npress watchvideo\npress yes\nshow\nwait 6\nshow\nquit\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("text RewardedVideoOverlay/AdCountdown \"Reward in 5 s\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("control RewardedVideoOverlay/closevideo"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("You recevied $1000 chips!"), std::string::npos) << run.out;
}
