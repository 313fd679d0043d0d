// A dialog holds the screen in the console as in the window: its answers are the only controls
// listed and pressable, so a purchase is asked once and nothing opens under a question.
#include "support/ConsoleRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Plays short scripts through the console game and checks, from the printed screens, that an open
// question is the only thing that can be pressed. Each test hands its commands to play(), which
// runs the game on a fresh folder, then picks single screens out of the output with screen() by
// command number. Refused presses are looked for as error lines in the whole output.
class DialogHoldsTheScreen : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("brindle-modal-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    testsupport::ConsoleRun play(const std::string& script) {
        const auto file = dir / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the shell starts the game. The added wait 4 is command 1 in the numbers
        // given to screen(), and script must end in a newline or quit would join its last line.
        std::ofstream(file) << "wait 4\n" << script << "quit\n";
        return testsupport::ConsoleRun::Shell(std::string(BRINDLE_BINARY_DIR "/brindle --console --fast --no-strict --seed 7 --data-dir '") +
                                              (dir / "data").string() + "' --script '" + file.string() + "' </dev/null");
    }
    // The screen printed after the n-th command of the script (0: the first screen).
    static std::string screen(const std::string& out, int n) {
        std::size_t at = 0;
        for (int i = 0; i <= n; ++i) {
            at = out.find("scene ", i == 0 ? 0 : at + 1);
            if (at == std::string::npos) return "";
        }
        // For the last screen the inner find gives npos; the length is then larger than what is
        // left, and substr stops at the end of the output.
        return out.substr(at, out.find("\nscene ", at) - at);
    }
    static int count(const std::string& out, const std::string& what) {
        int n = 0;
        for (auto at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
        return n;
    }
};

TEST_F(DialogHoldsTheScreen, TwoPurchasesPressedUnderOneQuestionBuyOnePack) {
    const auto run = play("press store\npress buy0\npress buy1\npress yes\npress yes\nwait 3\nshow\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string asked = screen(run.out, 3); // after buy0
    EXPECT_NE(asked.find("control Canvas/Dialog/yes\ncontrol Canvas/Dialog/no"), std::string::npos) << asked;
    EXPECT_EQ(count(asked, "\ncontrol "), 2) << "controls under the question are listed:\n" << asked;
    EXPECT_NE(run.out.find("error no control \"buy1\" to press"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("error no control \"yes\" to press"), std::string::npos) << "a second question was asked:\n" << run.out;
    // Screen 7 follows wait 3: the commands are wait 4, store, buy0, buy1, yes, yes, wait 3, with
    // the refused presses counted too.
    EXPECT_NE(screen(run.out, 7).find("PlayerBalance \"$150000\""), std::string::npos) << "one pack of 100K on 50K:\n" << run.out;
}

TEST_F(DialogHoldsTheScreen, NothingOpensUnderTheExitQuestionAndTheBackKeyIsItsNo) {
    const auto run = play("back\npress store\nback\nshow\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(screen(run.out, 2).find("Dialog/message \"Are you sure you want to exit?\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("error no control \"store\" to press"), std::string::npos) << run.out;
    const std::string after = screen(run.out, 5);
    EXPECT_EQ(after.find("Dialog"), std::string::npos) << "the question is still up:\n" << after;
    EXPECT_EQ(after.find("StoreCard"), std::string::npos) << "the store opened under the question:\n" << after;
    // An empty string from screen() would pass both absence checks above; this one fails on it.
    EXPECT_NE(after.find("control Canvas/store"), std::string::npos) << after;
}

TEST_F(DialogHoldsTheScreen, AtTheTableTheBackKeyAsksToLeaveAsBackDoes) {
    // The three backs ask, answer NO and ask again as commands 5, 6 and 7, so yes is command 8 and
    // screen 9 follows the last wait.
    const auto run = play("press play\npress play0\nwait 2\nback\nback\nback\npress yes\nwait 3\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(screen(run.out, 5).find("Dialog/message \"Are you sure you want to exit?\""), std::string::npos) << run.out;
    EXPECT_EQ(screen(run.out, 6).find("Dialog/message"), std::string::npos) << "the second back is the question's NO";
    EXPECT_EQ(screen(run.out, 6).rfind("scene GameScene", 0), 0u);
    EXPECT_EQ(screen(run.out, 9).rfind("scene HomeScene", 0), 0u) << run.out;
}

} // namespace
