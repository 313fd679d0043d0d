// A new player's whole visit of the home screen through the console, then a restart.
#include "platform/SqliteStoredSettings.h"
#include "support/ConsoleRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Drives one long scripted visit and a short second run over the same data folder, and checks both
// what was printed and what was stored. The folder lives from SetUp to TearDown, so the second run
// starts from the settings the first one left. Between the two, the settings store is opened
// directly to compare the saved values.
class HomeJourney : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("brindle-home-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs brindle on the script; its output, standard error folded in, and the exit status.
    testsupport::ConsoleRun run(const std::string& script) {
        return testsupport::ConsoleRun::Brindle("--console --fast --strict --seed 3", dir, script);
    }
};

// Searches the whole output, so a hit may come from any screen of the run and says nothing of
// order; a negated call means the text was never printed.
bool has(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }

TEST_F(HomeJourney, ANewPlayerVisitsEveryPanelEditsBuysPlaysAndQuitsThenFindsItKept) {
    const std::string visit = R"(wait 4
# every panel this screen builds, opened and closed
press stats
press back
press store
press back
press settings
press back
press rules
press back
press dailytask
press back
press rewards
press back
press bouns
press back
press spinwheel
press SpinWheelCancelButton
wait 1
press rank
press back
press feedback
press back
# the profile: a name and an avatar
press stats
press edit
press nameedit
type Ace7
press avatar2
press save
press back
# a free chip pack, taken after the question
press store
press buy0
press yes
wait 0.1
press back
# sound and music off
press settings
press sounds
press music
press back
# a table and back
press play
press play0
wait 1
press Back
press yes
wait 1
# the exit question
press back
press yes
)";
    auto [status, out] = run(visit);
    // The visit has no quit: the yes to the exit question is its last command, so this status also
    // covers leaving the game that way.
    ASSERT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "text Canvas/Panels/StatisticsPanel/StatisticsShade/StatisticsCard/Counters/TableSPRow/TableSP \"1\"")) << out;
    EXPECT_FALSE(has(out, "\"COMING SOON\"")) << "every panel has its contents";
    EXPECT_TRUE(has(out, "\"Write your feedback here\""));
    EXPECT_TRUE(has(out, "localRank/Name"));
    EXPECT_TRUE(has(out, "\"Take 100K chips for free?\""));
    EXPECT_FALSE(has(out, "\"$0.99\"")) << "no price where nothing is paid";
    EXPECT_TRUE(has(out, "\"You've taken 100000 free chips!\""));
    EXPECT_TRUE(has(out, "text Canvas/PlayerSummary/PlayerName \"Ace7\""));
    EXPECT_TRUE(has(out, "scene GameScene"));
    EXPECT_TRUE(has(out, "\"Are you sure you want to exit?\""));

    {
        // The block ends this handle on the store before the second run starts the game on the
        // same folder.
        auto settings = platform::SqliteStoredSettings::Open(dir / "data");
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->GetString("_name"), "Ace7");
        // The starting 50000 plus the free pack of 100000; the table visit places no bet, so
        // nothing comes off.
        EXPECT_EQ(settings->GetString("_balance"), "150000");
        EXPECT_EQ(settings->GetString("_sounds"), "False");
        EXPECT_EQ(settings->GetString("_ismusicenabled"), "False");
        // -9 is the fallback for a missing key, so an avatar that was never saved cannot pass for
        // 2.
        EXPECT_EQ(settings->GetInt("_avatarindex", -9), 2);
    }

    // After a restart the name and the chosen picture are kept, and saved again as they were.
    auto [again, after] = run("wait 4\npress stats\npress edit\nquit\n");
    ASSERT_EQ(again, 0) << after;
    EXPECT_TRUE(has(after, "text Canvas/PlayerSummary/PlayerName \"Ace7\""));
    EXPECT_TRUE(has(after, "PlayerBalance \"$150000\""));
    auto settings = platform::SqliteStoredSettings::Open(dir / "data");
    ASSERT_TRUE(settings);
    // The second run opened the profile editor without pressing save, so opening it must leave the
    // stored avatar at 2.
    EXPECT_EQ(settings->GetInt("_avatarindex", -9), 2);
}

} // namespace
