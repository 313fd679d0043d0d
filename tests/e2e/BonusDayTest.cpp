// A day of timed bonuses on the virtual clock, through the console and across restarts: each
// bonus is collected whenever it is due and never when it is not, and the balance is the
// starting chips plus every amount announced.
#include "platform/SqliteStoredSettings.h"
#include "support/ConsoleRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What one run showed: the balance on each screen and each toast the first time it appeared.
struct Visit {
    int status = -1;
    std::string out;
    std::vector<long long> balances;
    std::vector<long long> wins;   // "You won $N" (slot) and "You Won N" (wheel, chest)
    std::vector<std::string> winKinds;
    int refusedPresses = 0;        // presses of a control that was not offered
};

class BonusDay : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("brindle-bonus-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    Visit run(const std::string& now, const std::string& script) {
        // --no-strict: the scripts press bonuses that are not due on purpose.
        const auto console = testsupport::ConsoleRun::Brindle("--console --fast --no-strict --seed 11 --now '" + now + "'", dir, script);
        Visit r{console.status, console.out, {}, {}, {}, 0};
        read(r);
        return r;
    }

    // The number after `prefix` when the line is `prefix` + digits + `"`; -1 otherwise.
    static long long numberAfter(const std::string& line, const std::string& prefix) {
        if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 2 || line.back() != '"') return -1;
        const std::string digits = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (digits.find_first_not_of("0123456789") != std::string::npos) return -1;
        return std::stoll(digits);
    }

    static void read(Visit& r) {
        std::set<std::string> previous, current;
        std::istringstream lines(r.out);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("scene ", 0) == 0) {
                previous = current;
                current.clear();
            }
            if (line.rfind("error no control", 0) == 0) ++r.refusedPresses;
            if (long long b = numberAfter(line, "text Canvas/PlayerSummary/PlayerBalance \"$"); b >= 0) r.balances.push_back(b);
            // A toast: the home screen's, or the slot's own over its title.
            if (line.rfind("text Canvas/", 0) != 0 || line.find("/Toast/") == std::string::npos) continue;
            const std::size_t quote = line.find('"');
            const std::string rest = line.substr(0, quote + 1);
            for (const auto& [words, kind] : {std::pair{"You won $", "slot"}, std::pair{"You Won ", "wheel or chest"}}) {
                const long long won = numberAfter(line, rest + words);
                if (won < 0) continue;
                current.insert(line);
                if (previous.count(line)) continue;
                r.wins.push_back(won);
                r.winKinds.push_back(kind);
            }
        }
    }
};

long long sum(const std::vector<long long>& v) {
    long long s = 0;
    for (long long x : v) s += x;
    return s;
}

// Waits in one-second steps, so every toast is printed while it shows.
std::string waitSeconds(int seconds) {
    std::string out;
    for (int i = 0; i < seconds; ++i) out += "wait 1\n";
    return out;
}

const std::string rollSlot = "press bouns\npress BounsPanel/BounsCard/bouns\n" + waitSeconds(8);
const std::string spinWheel = "press spinwheel\npress SpinWheelButtonEnable/spin\n" + waitSeconds(25);
const std::string openChest = "press mystrygift\n" + waitSeconds(10);

TEST_F(BonusDay, EachTimedBonusIsPaidWheneverDueAndNeverOtherwiseAndTheBalanceAddsUp) {
    // 08:00, a new player: all three are due at once.
    Visit morning = run("2024-03-09 08:00:00", "wait 4\n" + rollSlot + spinWheel + openChest +
                                                 // none of them again in the same visit
                                                 "press bouns\nshow\npress mystrygift\npress spinwheel\n"
                                                 // an hour later the slot is still counting down
                                                 "wait 3600\npress bouns\nshow\nquit\n");
    ASSERT_EQ(morning.status, 0) << morning.out;
    ASSERT_EQ(morning.wins.size(), 3u) << morning.out;
    EXPECT_EQ(morning.winKinds[0], "slot");
    EXPECT_EQ(morning.refusedPresses, 2) << "the chest and the wheel are not offered after paying";
    EXPECT_EQ(morning.out.find("BounsPanel/BounsCard/BalanceText", morning.out.rfind("press bouns")), std::string::npos)
        << "the slot panel did not open again within two hours";
    EXPECT_NE(morning.out.find("bounstext \"00:59:"), std::string::npos) << "the countdown shows the time left";
    const long long afterMorning = 50000 + sum(morning.wins);
    EXPECT_EQ(morning.balances.back(), afterMorning);

    // A restart at 09:10 shows the chips kept and nothing due; by 10:10 the slot is back, and two
    // hours after that again.
    Visit midday = run("2024-03-09 09:10:00", "wait 4\npress mystrygift\npress spinwheel\npress bouns\nshow\n" +
                                                std::string("wait 3600\n") + rollSlot + "wait 3600\npress bouns\nshow\n" +
                                                "wait 3600\n" + rollSlot + "quit\n");
    ASSERT_EQ(midday.status, 0) << midday.out;
    EXPECT_EQ(midday.balances.front(), afterMorning) << "the restart shows the balance paid before it";
    EXPECT_EQ(midday.refusedPresses, 2) << "neither the chest nor the wheel is offered 70 minutes after paying";
    ASSERT_EQ(midday.wins.size(), 2u) << midday.out;
    EXPECT_EQ(midday.winKinds, (std::vector<std::string>{"slot", "slot"}));
    const long long afterMidday = afterMorning + sum(midday.wins);
    EXPECT_EQ(midday.balances.back(), afterMidday);

    // 21:30, more than 13 hours after the chest: the chest and the slot are due, the wheel is not.
    Visit evening = run("2024-03-09 21:30:00", "wait 4\npress spinwheel\n" + rollSlot + openChest + "quit\n");
    ASSERT_EQ(evening.status, 0) << evening.out;
    EXPECT_EQ(evening.refusedPresses, 1);
    ASSERT_EQ(evening.wins.size(), 2u) << evening.out;
    const long long afterEvening = afterMidday + sum(evening.wins);

    // The next morning the wheel is back.
    Visit nextDay = run("2024-03-10 08:30:00", "wait 4\n" + spinWheel + "quit\n");
    ASSERT_EQ(nextDay.status, 0) << nextDay.out;
    ASSERT_EQ(nextDay.wins.size(), 1u) << nextDay.out;
    const long long total = afterEvening + sum(nextDay.wins);
    EXPECT_EQ(nextDay.balances.back(), total);

    auto settings = platform::SqliteStoredSettings::Open(dir / "data");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->GetString("_balance"), std::to_string(total));
    EXPECT_NE(settings->GetString("_rewarddata").find("\"BonusCount\":4"), std::string::npos) << settings->GetString("_rewarddata");
    EXPECT_NE(settings->GetString("_rewarddata").find("\"mysterycount\":2"), std::string::npos);
}

} // namespace
