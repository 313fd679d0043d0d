// brindle-sim as an operator runs it: the built program, its output and its exit status.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built brindle-sim through the shell and judges its exit status, standard output and
// standard error. sim() builds the command line, sends both streams to files in the test's
// temporary directory, waits for the end and returns their text. A later call overwrites those
// files, so comparisons work on the strings already held in a SimRun. The cases go through eval,
// enumerate, simulate and exact, parsing JSON where figures matter and searching plain text
// otherwise, with the enumerated returns as the yardstick for the exact side bets.
struct SimRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads in binary so that the bytes come back unchanged. A file that cannot be opened gives an
// empty string, not an error, so check the status first.
std::string readAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class BrindleSim : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("brindle-sim-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs brindle-sim with `args` (shell words), standard input from `input` when given, under
    // `launcher` (a command that runs it) when given.
    SimRun sim(const std::string& args, const std::string* input = nullptr, const std::string& launcher = "") {
        // Any cache the program keeps goes to this test's own directory.
        std::string command = "XDG_CACHE_HOME='" + dir_.string() + "' " + launcher + "'" + BRINDLE_BINARY_DIR + "/brindle-sim' " + args;
        if (input) {
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before the program reads it.
            std::ofstream(dir_ / "in.txt", std::ios::binary) << *input;
            command += " < '" + (dir_ / "in.txt").string() + "'";
        } else {
            // An empty input ends at once, where the runner's own terminal could leave a reading
            // program waiting.
            command += " < /dev/null";
        }
        command += " > '" + (dir_ / "out.txt").string() + "' 2> '" + (dir_ / "err.txt").string() + "'";
        SimRun run;
        // args goes into the command unquoted, so the shell splits it and the quotes a case writes
        // decide which words stay together.
        const int raw = std::system(command.c_str());
        // std::system returns the shell's wait status, not the exit code, so an exit with 2 has to
        // be unpacked. Without a normal exit the result is -1, which matches none of the statuses
        // expected here.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = readAll(dir_ / "out.txt");
        run.err = readAll(dir_ / "err.txt");
        return run;
    }

private:
    fs::path dir_;
};

} // namespace

TEST_F(BrindleSim, evalReportsBothSidesAndTheShowdownAsJson) {
    const SimRun run = sim("eval 'Ks Kh Kd 5c 2s' --dealer 'As 4h 3d 2c 9s' --json");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["player"], nlohmann::json::parse(R"({"category": 9, "name": "THREE OF A KIND  - KING", "queens": 9,
                                                     "super": 3.0, "scoring": ["Ks", "Kh", "Kd"]})"));
    // Four cards make the straight here: 4 3 2 with the Ace low, hence listed last, and the 9 left
    // out. The player's three Kings rank above it, so the showdown is 1.
    EXPECT_EQ(doc["dealer"], nlohmann::json::parse(R"({"category": 4, "name": "STRAIGHT ", "queens": 4, "super": 2.0,
                                                     "scoring": ["4h", "3d", "2c", "As"], "qualifies": true})"));
    EXPECT_EQ(doc["showdown"], 1);
    // Looks at the raw text because the parsed comparison above takes 3 and 3.0 as equal.
    EXPECT_NE(run.out.find("\"super\": 3.0"), std::string::npos) << "factors keep their decimal point";
}

TEST_F(BrindleSim, evalOfOneHandReportsOnlyThePlayer) {
    const SimRun run = sim("eval Qs Qh 7d 5c 2s --json");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc.size(), 1u);
    EXPECT_EQ(doc["player"]["name"], "QUEEN's PAIR ");
    EXPECT_EQ(doc["player"]["super"], -1.0);
    EXPECT_EQ(doc["player"]["scoring"], nlohmann::json::parse(R"(["Qs", "Qh"])"));

    // With a high card on both sides no player card scores, and the dealer's Queen-high does not
    // qualify; the showdown still says that the King-high wins.
    const SimRun high = sim("eval 'Ks 9h 6d 4c 2s' --dealer 'Qs Jh 8d 5c 3s' --json");
    const auto both = nlohmann::json::parse(high.out);
    EXPECT_TRUE(both["player"]["scoring"].empty());
    EXPECT_EQ(both["dealer"]["qualifies"], false);
    EXPECT_EQ(both["showdown"], 1);
}

TEST_F(BrindleSim, evalWritesPlainTextForPeople) {
    const SimRun run = sim("eval '10s Jh Qd Kc Ah' --dealer 'As Ks Qs Js 9s'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("category   4 \"STRAIGHT \""), std::string::npos) << run.out;
    // All five cards run in sequence, but the hand is made of the best four, so the 10 is left
    // out. The dealer's A K Q J are a straight in one suit, which beats it.
    EXPECT_NE(run.out.find("scoring    Ah Kc Qd Jh"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("qualifies  yes"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("showdown     0 (dealer wins)"), std::string::npos) << run.out;
}

TEST_F(BrindleSim, refusesBadCardsWithOneLineNamingTheFault) {
    struct Case {
        const char* args;
        const char* says;
    };
    // Six dealer cards fail in two ways: quoted as one word they are counted as a hand, while six
    // separate words already exceed what the option takes. The lower-case 'as' shows that a card
    // is matched and reported in its normal form.
    for (const Case& c : {Case{"eval 'As Kd 4c 3s'", "has 4 cards"}, Case{"eval 'As Kd 4c 3s 2h 9d'", "has 6 cards"},
                          Case{"eval 'As Kd 4c 3s 1h'", "unknown rank '1'"}, Case{"eval 'As Kd 4c 3s 2x'", "unknown suit 'x'"},
                          Case{"eval 'As Kd 4c As 2h'", "'As' appears twice"},
                          Case{"eval 'As Kd 4c 3s 2h' --dealer 'Ts Qd Jc 9s 8h 7h'", "dealer hand has 6 cards"},
                          Case{"eval 'As Kd 4c 3s 2h' --dealer 'as Qd Jc 9s 8h'", "'As' is in both hands"}, Case{"eval", "has 0 cards"},
                          Case{"eval As Kd 4c 3s 2h --dealer Ts Qd Jc 9s 8h 7h", "--dealer: At Most 5 required but received 6"}}) {
        SCOPED_TRACE(c.args);
        const SimRun run = sim(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

TEST_F(BrindleSim, readsOneHandPerLineAndAnswersOneObjectPerLine) {
    std::string input = "As Kd 4c 3s 2h\n\nKs Kh Kd 5c 2s | As 4h 3d 2c 9s\n";
    for (int i = 0; i < 2000; ++i) input += "Ts 9s 8s 7s 2h | 6d 5h 4d 3c 2s\n";
    input += "Qs Qh 7d 5c 2s"; // a last line without a newline
    const SimRun run = sim("eval --stdin", &input);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    std::vector<nlohmann::json> docs;
    while (std::getline(lines, line)) docs.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(docs.size(), 2003u) << "the blank line gives nothing";
    EXPECT_EQ(docs[0]["player"]["category"], 4);
    EXPECT_FALSE(docs[0].contains("dealer"));
    EXPECT_EQ(docs[1], nlohmann::json::parse(sim("eval 'Ks Kh Kd 5c 2s' --dealer 'As 4h 3d 2c 9s' --json").out));
    EXPECT_EQ(docs[2]["player"]["category"], 31);
    EXPECT_EQ(docs[2]["showdown"], 1);
    EXPECT_EQ(docs.back()["player"]["queens"], 2);
}

TEST_F(BrindleSim, stopsAtTheFirstBadLineAndNamesIt) {
    const std::string input = "As Kd 4c 3s 2h\nAs Kd 4c 3s 2h | As Qd Jc 9s 8h\nKs Kh Kd 5c 2s\n";
    const SimRun run = sim("eval --stdin", &input);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("line 2: card 'As' is in both hands"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "the good line before it is answered";

    // A NUL byte used to end the line early, so what followed it was never judged.
    const std::string withNul = std::string("As Kd 4c 3s 2h\nAs Kd 4c 3s 2h") + '\0' + " | junk\n";
    // The NUL was appended as a char, since a string literal would be cut there, and the input
    // file is written by the string's length, so the byte does reach the program.
    const SimRun nul = sim("eval --stdin", &withNul);
    EXPECT_EQ(nul.status, 2);
    EXPECT_NE(nul.err.find("line 2: a NUL byte"), std::string::npos) << nul.err;
}

TEST_F(BrindleSim, enumerateCountsEveryHandAndGivesTheExactReturns) {
    const SimRun run = sim("enumerate --json");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["hands"], 2598960);
    std::map<int, long long> byCategory;
    long long total = 0;
    for (const auto& row : doc["categories"]) {
        byCategory[row["category"].get<int>()] = row["hands"].get<long long>();
        total += row["hands"].get<long long>();
    }
    EXPECT_EQ(total, 2598960);
    // Counts that follow from rank patterns alone: no flush or straight can hide them.
    EXPECT_EQ(byCategory[51], 13 * 48);
    // 13 x 4 x C(12,2) x 16 = 54912, and with a pair beside the three 13 x 4 x 12 x 6 = 3744.
    // Neither pattern holds more than three ranks, too few for four in sequence or four of one
    // suit.
    EXPECT_EQ(byCategory[9], 54912 + 3744) << "three of a kind, three plus two included";
    // Two pair: C(13,2) x 6 x 6 x 44 = 123552.
    EXPECT_EQ(byCategory[3], 123552);
    for (const char* bet : {"queens_up", "super_bonus"}) {
        SCOPED_TRACE(bet);
        const auto& b = doc[bet];
        double paid = 0;
        long long hands = 0;
        // Works the return out again from the rows. The hand counts must reach the full total, so
        // losing hands need a row as well; otherwise part of the deals would be missing from the
        // average.
        for (const auto& row : b["payouts"]) {
            paid += row["factor"].get<double>() * row["hands"].get<double>();
            hands += row["hands"].get<long long>();
        }
        EXPECT_EQ(hands, 2598960);
        EXPECT_NEAR(b["return"].get<double>(), paid / 2598960.0, 1e-12);
        EXPECT_NEAR(b["numerator"].get<double>() / b["denominator"].get<double>(), b["return"].get<double>(), 1e-12);
    }
    EXPECT_EQ(doc["super_bonus"]["payouts"][0], nlohmann::json::parse(R"({"factor": 201.0, "hands": 48})")) << "four Aces";
}

TEST_F(BrindleSim, enumeratePrintsATableForPeople) {
    const SimRun run = sim("enumerate");
    ASSERT_EQ(run.status, 0) << run.err;
    // 13 ranks with 48 fifth cards each: 13 x 48 = 624.
    EXPECT_NE(run.out.find("FOUR OF A KIND        624"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Queens Up"), std::string::npos);
    EXPECT_NE(run.out.find("Super Bonus"), std::string::npos);
}

TEST_F(BrindleSim, simulateReportsEveryBetAsJsonAndRepeatsItsBytesForTheSameSeedAndThreads) {
    const std::string args = "simulate --rounds 20000 --seed 5 --threads 2 --json";
    const SimRun run = sim(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << "no progress bar off a terminal: " << run.err;
    const auto doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["rounds"], 20000);
    EXPECT_EQ(doc["seed"], 5);
    EXPECT_EQ(doc["threads"], 2);
    EXPECT_EQ(doc["strategy"], "always-1x");
    EXPECT_EQ(doc["policy"], "dealing-policy");
    for (const char* bet : {"ante_play", "super_bonus", "queens_up"}) {
        SCOPED_TRACE(bet);
        const auto& b = doc["bets"][bet];
        EXPECT_NEAR(b["rtp"].get<double>(), b["returned"].get<double>() / b["staked"].get<double>(), 1e-12);
        EXPECT_LT(b["ci95"][0].get<double>(), b["rtp"].get<double>());
        EXPECT_GT(b["ci95"][1].get<double>(), b["rtp"].get<double>());
    }
    // Each round stakes 10 on the Ante and, as always-1x never folds, 10 on the Play.
    EXPECT_EQ(doc["bets"]["ante_play"]["staked"], 20000 * 20);
    EXPECT_TRUE(doc["policy_applied_share"]["by_streak"]["0"]["share"].is_number());
    long long hands = 0;
    for (const auto& [kind, row] : doc["hands"].items()) hands += row["rounds"].get<long long>();
    EXPECT_EQ(hands, 20000);
    EXPECT_EQ(sim(args).out, run.out) << "byte for byte";

    // Turns the optional parts off: without a dealing policy its share is null, and with nothing
    // staked on Queens Up the ratio would divide by zero, so it is null too. The Super Bonus
    // matches the Ante of 7: 1000 x 7 = 7000.
    const auto fair = nlohmann::json::parse(sim("simulate --rounds 1000 --seed 5 --threads 1 --fair --queens 0 --ante 7 --json").out);
    EXPECT_EQ(fair["policy"], "fair");
    EXPECT_TRUE(fair["policy_applied_share"].is_null());
    EXPECT_EQ(fair["bets"]["queens_up"]["staked"], 0);
    EXPECT_TRUE(fair["bets"]["queens_up"]["rtp"].is_null());
    EXPECT_EQ(fair["bets"]["super_bonus"]["staked"], 7000);
}

TEST_F(BrindleSim, simulateRunsAThreadPerCpuItMayRunOnByDefault) {
    // taskset keeps the process on two CPUs however many the machine has.
    const SimRun run = sim("simulate --rounds 1000 --seed 1 --json", nullptr, "taskset -c 0,1 ");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["threads"], 2);
}

TEST_F(BrindleSim, simulatePrintsATableForPeople) {
    const SimRun run = sim("simulate --rounds 2000 --seed 3 --threads 1 --strategy fold-below-KQ");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* says : {"strategy fold-below-KQ, dealing policy", "Ante+Play", "Super Bonus", "Queens Up", "four_aces", "at streak 0"})
        EXPECT_NE(run.out.find(says), std::string::npos) << says << "\n" << run.out;
}

TEST_F(BrindleSim, refusesBadSimulationOptionsInOneLine) {
    // 0 is refused for the rounds, the Ante and the threads, but Queens Up may be 0, as in the
    // fair run above, so its case is -1.
    for (const char* args : {"simulate --strategy always-2x", "simulate --rounds 0", "simulate --ante 0", "simulate --queens -1",
                             "simulate --threads 0", "exact --rounds -5"}) {
        SCOPED_TRACE(args);
        const SimRun run = sim(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

TEST_F(BrindleSim, exactSideBetsGiveTheEnumeratedReturnsAtOnce) {
    const SimRun run = sim("exact --side-bets --json");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto doc = nlohmann::json::parse(run.out);
    const auto census = nlohmann::json::parse(sim("enumerate --json").out);
    EXPECT_EQ(doc["policy"], "fair");
    // Compared without a tolerance: both commands have to print the very same number.
    EXPECT_EQ(doc["bets"]["queens_up"]["rtp"], census["queens_up"]["return"]);
    EXPECT_EQ(doc["bets"]["super_bonus"]["rtp"], census["super_bonus"]["return"]);
    EXPECT_FALSE(doc.contains("strategies"));

    const SimRun table = sim("exact --side-bets --rounds 20000 --seed 4 --threads 2");
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("Queens Up               0.94682488"), std::string::npos) << table.out;
}
