// A day of daily tasks and reward milestones on the virtual clock, through the console and across
// restarts and midnight: every claim moves the balance by exactly the amount it announces, a
// claimed task or milestone never pays again after a restart, and the next day brings a new set.
#include "support/ConsoleRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One printed screen: its lines.
struct Screen {
    std::vector<std::string> lines;

    // The content of the last text line whose path ends in `suffix`; "" when none.
    std::string text(const std::string& suffix) const {
        // Later matches overwrite earlier ones, so when several paths share the suffix the last
        // one printed wins; checkClaims reads the newest toast this way.
        std::string found;
        for (const auto& line : lines) {
            if (line.rfind("text ", 0) != 0) continue;
            // The first space and quote end the path, so quotes inside the content do not move the
            // split. For `text A/B "50"`, quote is 8: the path is substr(5, 3), A/B, and the
            // content is substr(10, 2), 50, without the closing quote.
            const auto quote = line.find(" \"");
            if (quote == std::string::npos) continue;
            const std::string path = line.substr(5, quote - 5);
            if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                found = line.substr(quote + 2, line.size() - quote - 3);
        }
        return found;
    }
    // A screen without a balance line gives -1, which lastBalance uses to skip it. The text must
    // start with a number, because std::stoll throws otherwise.
    long long balance() const {
        const std::string digits = text("/RewardsBalance");
        return digits.empty() ? -1 : std::stoll(digits);
    }
    std::size_t toasts() const {
        std::size_t n = 0;
        // The space after the path makes this an exact match on the whole path; each match adds 1.
        for (const auto& line : lines) n += line.rfind("text Canvas/ToastPanel/Toast/message ", 0) == 0;
        return n;
    }
};

// One start of the game up to its exit. Command i leads from screens[i] to screens[i + 1], so
// readers check i + 1 against the screen count in case the run stopped early.
struct Visit {
    int status = -1;
    std::string out;
    std::vector<std::string> commands;
    std::vector<Screen> screens; // screens[0] before any command, screens[i] after commands[i - 1]
};

// All runs within one test are given the same directory, so a second run() acts as a restart on
// the first one's saved state.
class ProgressionDay : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        // The process id keeps test processes running side by side apart; the removal below clears
        // what an earlier process with the same id may have left.
        dir = std::filesystem::temp_directory_path() / ("brindle-progression-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    Visit run(const std::string& now, const std::vector<std::string>& commands, int seed = 7) {
        std::string script;
        for (const auto& c : commands) script += c + "\n";
        // The quotes keep the date and the time in `now` together as one argument despite the
        // space between them.
        const auto console = testsupport::ConsoleRun::Brindle(
            "--console --fast --strict --seed " + std::to_string(seed) + " --now '" + now + "'", dir, script);
        Visit r{console.status, console.out, commands, {}};
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            // Each scene line opens a new screen. Lines printed before the first one belong to no
            // screen and stay only in `out`.
            if (line.rfind("scene ", 0) == 0) r.screens.emplace_back();
            if (!r.screens.empty()) r.screens.back().lines.push_back(line);
        }
        return r;
    }

    // Every claim press in the run moved the balance by the amount its new toast announced, or
    // not at all; the total paid.
    static long long checkClaims(const Visit& r) {
        long long paid = 0;
        for (std::size_t i = 0; i < r.commands.size() && i + 1 < r.screens.size(); ++i) {
            // The prefix covers both claimtask and claimreward presses; other commands, such as a
            // bet, may move the balance freely.
            if (r.commands[i].rfind("press claim", 0) != 0) continue;
            const Screen& before = r.screens[i];
            const Screen& after = r.screens[i + 1];
            const long long delta = after.balance() - before.balance();
            // Earlier toasts may still be on the screen, so the count is compared with the one
            // before the press instead of with 1.
            EXPECT_EQ(after.toasts(), before.toasts() + 1) << r.commands[i] << " answers with one toast";
            const std::string toast = after.text("/Toast/message");
            // This must match the game's wording letter for letter: a payment worded differently
            // falls into the else branch and fails there for its nonzero delta.
            const std::string prefix = "You have recieved $";
            if (toast.rfind(prefix, 0) == 0) {
                EXPECT_EQ(delta, std::stoll(toast.substr(prefix.size()))) << r.commands[i];
                // The sum uses the real change in balance, so 50000 to 60000 adds 10000 whatever
                // the toast said.
                paid += delta;
            } else {
                EXPECT_EQ(delta, 0) << r.commands[i] << ": " << toast;
            }
        }
        return paid;
    }
    static long long lastBalance(const Visit& r) {
        // Searches from the end, since the final screens of a run need not show a balance.
        for (auto s = r.screens.rbegin(); s != r.screens.rend(); ++s)
            if (s->balance() >= 0) return s->balance();
        return -1;
    }
    // The screen after the last command equal to `command`.
    static const Screen& after(const Visit& r, const std::string& command) {
        // The test runs before the decrement, so the body sees size - 1 down to 0 and the unsigned
        // index never wraps there. The result refers into `r`, which must outlive it.
        for (std::size_t i = r.commands.size(); i-- > 0;)
            if (r.commands[i] == command && i + 1 < r.screens.size()) return r.screens[i + 1];
        // Static, so that the returned reference stays valid; the failure is recorded and the test
        // goes on with an empty screen.
        static const Screen none;
        ADD_FAILURE() << "no screen after " << command;
        return none;
    }
};

std::vector<std::string> claimEveryTask() {
    return {"press claimtask1", "press claimtask2", "press claimtask3", "press claimtask4"};
}

// A braced list cannot be an operand of +, which is why the callers spell out the vector type on
// their literals.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(ProgressionDay, ClaimsPayWhatTheyAnnounceOnceAcrossRestartsAndTheNextDayBringsANewSet) {
    // Evening: a milestone, the finished tasks (twice), a round at the first table, the played-table milestone.
    const Visit evening = run("2024-03-09 23:40:00",
                            std::vector<std::string>{"wait 4", "press rewards", "press claimreward2", "press claimreward2", "press back",
                                                     "press dailytask"} +
                                claimEveryTask() + claimEveryTask() +
                                std::vector<std::string>{"press back", "press play", "press play0", "press chipLow", "press AnteBox",
                                                         "press Deal", "wait 3", "press bet1", "wait 8", "press Back", "press yes",
                                                         "wait 2", "press rewards", "press claimreward3", "press back", "quit"});
    ASSERT_EQ(evening.status, 0) << evening.out;
    // Index 1 is the screen after the opening "wait 4", before anything is claimed.
    EXPECT_EQ(evening.screens[1].balance(), 50000);
    const long long eveningPaid = checkClaims(evening);
    // A lower bound of 25000, because other tasks in the drawn set may pay as well.
    EXPECT_GE(eveningPaid, 10000 + 5000 + 10000) << "the unlocked table, the balance task and the played table";
    EXPECT_EQ(after(evening, "press claimreward2").text("RewardBar2/TaskName"), "Unlock 2 Tables");
    EXPECT_EQ(after(evening, "press claimreward3").text("RewardBar3/TaskName"), "Play 3 Tables");
    std::vector<std::string> evenTasks;
    for (int row = 1; row <= 4; ++row) evenTasks.push_back(after(evening, "press dailytask").text("DailyTaskBar" + std::to_string(row) + "/TaskText"));

    // Later the same evening: the same tasks, all claims refused, the counters kept; then past midnight.
    const Visit night = run("2024-03-09 23:55:00",
                          std::vector<std::string>{"wait 4", "press stats", "press back", "press dailytask"} + claimEveryTask() +
                              std::vector<std::string>{"press back", "press rewards", "press claimreward2", "press claimreward3", "press back",
                                                       "wait 900", "press dailytask", "quit"});
    ASSERT_EQ(night.status, 0) << night.out;
    EXPECT_EQ(night.screens[1].balance(), lastBalance(evening)) << "a restart neither loses nor repeats a payment";
    EXPECT_EQ(checkClaims(night), 0);
    EXPECT_EQ(after(night, "press stats").text("/HandsPlayed"), "1");
    EXPECT_EQ(after(night, "press stats").text("/RewardCompleteText"), "2");
    for (int row = 1; row <= 4; ++row) {
        // This press comes before the long wait, so the rows are still those of the evening's
        // date.
        const Screen& tasks = after(night, "press claimtask4");
        EXPECT_EQ(tasks.text("DailyTaskBar" + std::to_string(row) + "/TaskText"), evenTasks[static_cast<std::size_t>(row - 1)]);
    }
    EXPECT_EQ(after(night, "press claimtask4").text("/Toast/message"), "This task is not yet complete");
    // The last "press dailytask" follows "wait 900": 23:55 plus 15 minutes is 00:10, yet the set
    // has not changed.
    EXPECT_EQ(after(night, "press dailytask").text("DailyTaskBar1/TaskText"), evenTasks[0]) << "the running game keeps its day";

    // The next morning: a new set, whose finished balance task pays again.
    const Visit morning = run("2024-03-10 08:00:00", std::vector<std::string>{"wait 4", "press dailytask"} + claimEveryTask() +
                                                       std::vector<std::string>{"press back", "quit"});
    ASSERT_EQ(morning.status, 0) << morning.out;
    EXPECT_EQ(morning.screens[1].balance(), lastBalance(night));
    const Screen& fresh = after(morning, "press dailytask");
    for (int row = 1; row <= 4; ++row)
        EXPECT_NE(fresh.text("DailyTaskBar" + std::to_string(row) + "/RewardText"), "Claimed") << "row " << row;
    EXPECT_GE(checkClaims(morning), 5000);
}

std::vector<std::string> logIn(const std::string& name) {
    return {"press fblogin", "press SocialName", "type " + name, "press SocialPassword", "type a-secret", "press sociallogin", "wait 4"};
}

// The task claim is fixed to row 4, so it depends on the seed that puts the login task there.
std::vector<std::string> claimLoginRewards() {
    return {"press dailytask", "press claimtask4", "press back", "press rewards", "press claimreward9", "press claimreward8", "press back"};
}

TEST_F(ProgressionDay, LoggingOutAndInAgainKeepsTheDaysTasksAndPaysTheLoginRewardsOnce) {
    // Seed 1 draws the login task into the day's set, in the last row.
    const Visit day = run("2027-01-04 12:00:00",
                          std::vector<std::string>{"wait 4", "press rewards", "press back"} + logIn("ann") + claimLoginRewards() +
                              std::vector<std::string>{"press settings", "press login", "wait 3", "press back"} + claimLoginRewards() +
                              logIn("ann") + claimLoginRewards() + std::vector<std::string>{"quit"},
                          1);
    ASSERT_EQ(day.status, 0) << day.out;
    // The three rounds make nine claim presses, of which only two may pay: 15000 in total.
    EXPECT_EQ(checkClaims(day), 5000 + 10000) << "the login task and the login milestone, once each";
    std::vector<std::string> tasks[3];
    int visit = 0;
    for (std::size_t i = 0; i < day.commands.size() && i + 1 < day.screens.size(); ++i) {
        if (day.commands[i] != "press dailytask") continue;
        for (int row = 1; row <= 4; ++row) tasks[visit].push_back(day.screens[i + 1].text("DailyTaskBar" + std::to_string(row) + "/TaskText"));
        ++visit;
    }
    // Must hold before the rows are indexed below, as a missing visit would leave its vector
    // empty.
    ASSERT_EQ(visit, 3);
    EXPECT_EQ(tasks[0][3], "Login with facebook");
    EXPECT_EQ(tasks[1], tasks[0]) << "the guest after the logout keeps the day's set";
    EXPECT_EQ(tasks[2], tasks[0]);
    // Looks up the first press by hand, because after() would return the screen of the last of the
    // three.
    const auto first = std::find(day.commands.begin(), day.commands.end(), "press claimreward8") - day.commands.begin();
    const Screen& alone = day.screens[static_cast<std::size_t>(first) + 1];
    EXPECT_EQ(alone.text("RewardBar8/Progress/ProgressText"), "needs a shared server") << "the embedded service's board is the player alone";
    EXPECT_EQ(alone.text("/Toast/message"), "This task is not yet complete");
}

} // namespace
