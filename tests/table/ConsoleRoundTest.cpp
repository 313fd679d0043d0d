// A whole visit to the table through the console front end of the built game: pick a table in
// the lobby, stake, deal, play, read the result, rebet, fold, clear and leave.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Screen = std::map<std::string, std::string>; // text path -> content, plus "control PATH" -> ""

// What one run of the program left behind. status stays -1 when the pipe could not be opened;
// otherwise it is what pclose returned, 0 for a normal exit with code 0.
struct Session {
    int status = -1;
    std::vector<Screen> screens; // one per printed screen, in order
    std::string output;
};

// Writes the script into dataDir, runs the program on it to its end and splits the printed text
// into screens. The raw output is kept too, for the failure messages.
Session runScript(const std::string& script, const fs::path& dataDir) {
    const fs::path file = dataDir / "script.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(file) << script;
    // The fixed seed makes the cards repeatable, and the data directory keeps the run's saved
    // state inside the test's own folder.
    const std::string command = std::string(BRINDLE_BINARY_DIR "/brindle") + " --console --fast --strict --seed 7 --data-dir '" +
                                dataDir.string() + "' --script '" + file.string() + "' 2>&1";
    Session session;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return session;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get())) session.output += buffer.data();
    // release() takes the pipe from the unique_ptr, so that its deleter doesn't close it a second
    // time; the direct call is needed to get the status.
    session.status = pclose(pipe.release());

    std::istringstream lines(session.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("scene ", 0) == 0) {
            // A scene line opens a new screen, and the text and control lines after it belong to
            // that screen. Those printed before the first scene line are dropped.
            session.screens.emplace_back();
            session.screens.back()["scene"] = line.substr(6);
        } else if (!session.screens.empty() && line.rfind("text ", 0) == 0) {
            // The line text Canvas/Totals/TotalBets "$80" is cut at the space before the quote:
            // the path becomes the key and $80, without its quotes, the content.
            const auto quote = line.find(" \"");
            if (quote == std::string::npos) continue;
            std::string content = line.substr(quote + 2);
            if (!content.empty() && content.back() == '"') content.pop_back();
            session.screens.back()[line.substr(5, quote - 5)] = content;
        } else if (!session.screens.empty() && line.rfind("control ", 0) == 0) {
            // The whole line is the key, prefix included, so a control can't be mistaken for a
            // text with the same path.
            session.screens.back()[line] = "";
        }
    }
    return session;
}

// A missing key gives a marker that names it, so a failed comparison shows which text the screen
// lacked.
std::string valueOf(const Screen& screen, const std::string& key) {
    const auto found = screen.find(key);
    return found == screen.end() ? "<no " + key + ">" : found->second;
}

// "$80" gives 80. Text without a leading dollar sign, such as the marker from valueOf, gives -1,
// which no real amount can equal.
std::int64_t dollars(const std::string& text) { return text.size() > 1 && text[0] == '$' ? std::stoll(text.substr(1)) : -1; }

class ConsoleRound : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        dataDir = fs::temp_directory_path() / ("brindle-table-console-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    // The next screen, from `from` on, that shows a round just over (offering "Clear"), after
    // skipping the screens of the round over before it.
    static const Screen* nextRoundOver(const Session& session, std::size_t& from) {
        // Only the over-the-round screens have this key, so its presence marks where a round ends.
        const auto over = [&](std::size_t i) { return session.screens[i].count("control Canvas/ControlButtons/Clear") > 0; };
        while (from < session.screens.size() && over(from)) ++from;
        while (from < session.screens.size() && !over(from)) ++from;
        // from stays on the returned screen. The next call first passes the rest of this round's
        // closing screens, so it can't return the same round twice. The pointer is valid as long
        // as the session is.
        return from < session.screens.size() ? &session.screens[from] : nullptr;
    }

    fs::path dataDir;
};

// Plays two rounds in one run: the first is played to the end with bet1, the second is a rebet
// that is folded. Each show prints a screen while Clear is on offer.
TEST_F(ConsoleRound, ARoundIsPlayedFromTheLobbyToTheResultAndBackHome) {
    const Session session = runScript(R"(# to the table
wait 5
press play
press table0
wait 1
press chipMid
press AnteBox
press QueensUp
wait 1
press Deal
wait 3
press bet1
wait 8
show
press Rebet
wait 4
press Deal
wait 3
press Fold
wait 8
show
press Clear
wait 3
press Back
press yes
wait 2
quit
)",
                                      dataDir);
    ASSERT_EQ(session.status, 0) << session.output;

    static const std::set<std::string> messages{"You win.", "You lose.", "It's a tie", "Dealer does not qualify"};
    std::size_t at = 0;
    const Screen* played = nextRoundOver(session, at);
    ASSERT_NE(played, nullptr) << session.output;
    EXPECT_EQ(valueOf(*played, "scene"), "GameScene");
    EXPECT_TRUE(messages.count(valueOf(*played, "Canvas/ResultTxtParent/Result/ResultText")));
    EXPECT_FALSE(valueOf(*played, "Canvas/ResultTxtParent/DealerHand/DealerHandText").empty());
    EXPECT_FALSE(valueOf(*played, "Canvas/ResultTxtParent/PlayerHand/PlayerHandText").empty());
    EXPECT_EQ(valueOf(*played, "Canvas/Totals/TotalBets"), "$80");
    // The win is read from the screen instead of being fixed, so the test checks the sums and not
    // the cards. With a win of 40 the balance must be 50000 - 80 + 40 = 49960.
    const std::int64_t won = dollars(valueOf(*played, "Canvas/Totals/TotalWins"));
    ASSERT_GE(won, 0);
    EXPECT_EQ(dollars(valueOf(*played, "Canvas/PlayerHud/PlayerBalance")), 50000 - 80 + won) << "Ante, Super Bonus, Play and Queens Up of 20";

    const Screen* folded = nextRoundOver(session, at);
    ASSERT_NE(folded, nullptr) << session.output;
    EXPECT_EQ(valueOf(*folded, "Canvas/WinTxtParent/AnteWin"), "$0");
    EXPECT_EQ(valueOf(*folded, "Canvas/WinTxtParent/SuperBonusWin"), "$0");
    // Folding loses the Ante and Super Bonus, but Queens Up may still pay, so this win is read as
    // well. From 49960, a fold that wins nothing leaves 49900.
    const std::int64_t foldWon = dollars(valueOf(*folded, "Canvas/Totals/TotalWins"));
    EXPECT_EQ(dollars(valueOf(*folded, "Canvas/PlayerHud/PlayerBalance")), 50000 - 80 + won - 60 + foldWon) << "the Rebet staked 60 again";

    EXPECT_EQ(valueOf(session.screens.back(), "scene"), "HomeScene");
    // Clearing the table and going home must neither take nor return money, so the last balance is
    // the one after the fold.
    EXPECT_EQ(dollars(valueOf(session.screens.back(), "Canvas/PlayerSummary/PlayerBalance")), 50000 - 80 + won - 60 + foldWon);
}

} // namespace
