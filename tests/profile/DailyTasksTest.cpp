// The daily tasks: how a day's set is made, moved by rounds, shown, and kept across restarts.
#include "profile/ProfileFixture.h"

#include "cards/Random.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "profile/DailyTask1.h"
#include "profile/DailyTaskAchievement.h"
#include "profile/DailyTaskRules.h"

#include <limits>

namespace {

using Rules = DailyTaskRules;

// Copies the keys in the order the list yields them, so a comparison checks the order of the tasks
// as well as which ones are there. The login task's place in {2, 3, 4, 0} shows that the list is
// not sorted by key.
std::vector<int> keysOf(const DailyTask1::TaskList& tasks) {
    std::vector<int> keys;
    for (const auto& [key, task] : tasks) keys.push_back(key);
    return keys;
}

TEST(DailyTaskRulesTest, TasksAtLevel7WithBalance50000KeepTheirTemplatesBlanks) {
    const Rules::PlayerState player{7, 50000};
    struct Case { int kind; const char* name; std::int64_t from, to, reward; };
    // The comparison is exact, so the blank after "Level 9" and the two blanks before "$" are part
    // of the expected name. Level 7 aims at 7 + 2 = 9, the balance target is 30% of 50000 = 15000,
    // and the table amount is the multiplier 3 times 100000. The other tasks count from 0 to 1.
    for (const Case c : {Case{0, "Login with facebook", 0, 1, 5000}, Case{1, "Collect 1 Mystery Gift", 0, 1, 2000},
                         Case{2, "Reach Level 9 ", 7, 9, 7000}, Case{3, "Reach Balance 15000  $", 50000, 15000, 5000},
                         Case{4, "Next Table Unlocked with Amount 300000  $", 0, 1, 100000}}) {
        const DailyTaskInfo task = Rules::MakeTask(c.kind, player, 3);
        EXPECT_EQ(task.TaskName, c.name);
        EXPECT_EQ(task.fromValue, c.from) << c.name;
        EXPECT_EQ(task.ToValue, c.to) << c.name;
        EXPECT_EQ(task.RewadAmt, c.reward) << c.name;
        EXPECT_EQ(task.KEYNo, c.kind);
        EXPECT_EQ(task.State, DailyTaskInfo::InComplete);
    }
    // The balance task starts at the player's 50000 against a target of 15000, so it can be marked
    // done before a single round is applied.
    DailyTaskInfo balance = Rules::MakeTask(Rules::BalanceTask, player, 0);
    EXPECT_TRUE(Rules::MarkIfDone(balance)) << "it starts above its target";
    EXPECT_EQ(balance.State, DailyTaskInfo::Complete);
}

TEST(DailyTaskRulesTest, TheBalanceTargetIsWrittenInTheShortestGeneralNumberForm) {
    struct Case { double value; const char* text; };
    // Plain digits are used up to 3e14 and down to 0.0001. At 1e15 and at 0.00001 the text changes
    // to an exponent with its sign and at least two digits, as in "1E-05".
    for (const Case c : {Case{15000, "15000"}, Case{3703.5, "3703.5"}, Case{0, "0"}, Case{0.3, "0.3"},
                         Case{3e14, "300000000000000"}, Case{1e15, "1E+15"}, Case{1.5e20, "1.5E+20"}, Case{0.0001, "0.0001"},
                         Case{0.00001, "1E-05"}}) {
        EXPECT_EQ(Rules::GeneralNumberText(c.value), c.text);
    }
    // 30% of 12345 is 3703.5. The name keeps the fraction, while the whole-number target drops it
    // and becomes 3703.
    EXPECT_EQ(Rules::MakeTask(Rules::BalanceTask, {1, 12345}, 0).TaskName, "Reach Balance 3703.5  $");
    EXPECT_EQ(Rules::MakeTask(Rules::BalanceTask, {1, 12345}, 0).ToValue, 3703);
}

TEST(DailyTaskRulesTest, TheLoginTaskTakesTheLastPlaceOnEvenDrawsForAnUnlinkedPlayerOnly) {
    // The second argument is the draw, and here only its parity matters: 0 and 46646 are even, 1
    // is odd. When the login task (0) comes in, the mystery task (1) goes out, so a day has four
    // kinds either way.
    EXPECT_EQ(Rules::TodaysKinds(false, 0), (std::vector<int>{2, 3, 4, 0}));
    EXPECT_EQ(Rules::TodaysKinds(false, 46646), (std::vector<int>{2, 3, 4, 0}));
    EXPECT_EQ(Rules::TodaysKinds(false, 1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Rules::TodaysKinds(true, 0), (std::vector<int>{1, 2, 3, 4}));
}

TEST(DailyTaskRulesTest, ARoundMovesEachKindOfInCompleteTaskAndLeavesOthersAlone) {
    const Rules::PlayerState player{5, 200000};
    DailyTaskInfo login = Rules::MakeTask(Rules::LoginTask, player, 1);
    // Sets the count by hand to what a finished login looks like; the round must then report false
    // and leave the 1 alone.
    login.fromValue = 1;
    EXPECT_FALSE(Rules::ApplyRound(login, player, 3));
    EXPECT_EQ(login.fromValue, 1) << "a login once done stays done";
    EXPECT_TRUE(Rules::MarkIfDone(login));

    DailyTaskInfo mystery = Rules::MakeTask(Rules::MysteryTask, player, 1);
    // The third argument of ApplyRound feeds the mystery task: 0 + 3 gives 3. The level and
    // balance tasks below pass 0 because they move by the player's state instead.
    Rules::ApplyRound(mystery, player, 3);
    EXPECT_EQ(mystery.fromValue, 3);

    // Made at level 2 and moved by a player at level 5. The value becomes 5, not 2 + 5, so a level
    // task takes over the current level and does not add it up.
    DailyTaskInfo level = Rules::MakeTask(Rules::LevelTask, {2, 0}, 1);
    Rules::ApplyRound(level, player, 0);
    EXPECT_EQ(level.fromValue, 5);

    // A balance task adds the player's whole balance on each round: from 0, two rounds at 200000
    // give 400000. The next round would pass the largest 64-bit value, and signed overflow is
    // undefined in C++, so the sum has to stop at the maximum.
    DailyTaskInfo balance = Rules::MakeTask(Rules::BalanceTask, {1, 0}, 1);
    Rules::ApplyRound(balance, player, 0);
    Rules::ApplyRound(balance, player, 0);
    EXPECT_EQ(balance.fromValue, 400000);
    Rules::ApplyRound(balance, {1, std::numeric_limits<std::int64_t>::max()}, 0);
    EXPECT_EQ(balance.fromValue, std::numeric_limits<std::int64_t>::max()) << "saturates instead of wrapping negative";

    // Once a task's state has left InComplete its count is frozen, so the 9 passed here changes
    // nothing.
    DailyTaskInfo done = Rules::MakeTask(Rules::MysteryTask, player, 1);
    done.State = DailyTaskInfo::Collected;
    Rules::ApplyRound(done, player, 9);
    EXPECT_EQ(done.fromValue, 0);
}

TEST(DailyTaskRulesTest, TheTableTaskIsDoneOnceTheBalanceReachesTheAmountItNames) {
    struct Case { std::int64_t multiplier, balance; bool done; };
    // Balances just below, exactly at and above the amount pin the comparison down: reaching the
    // amount counts, one chip less does not.
    for (const Case c : {Case{1, 99999, false}, Case{1, 100000, true}, Case{1, 100001, true}, Case{1, 5000000, true},
                         Case{3, 299999, false}, Case{3, 300000, true}}) {
        DailyTaskInfo table = Rules::MakeTask(Rules::TableTask, {5, 0}, c.multiplier);
        EXPECT_EQ(Rules::TableAmount(table), c.multiplier * 100000);
        // For a table task the return value tells whether the balance reached the amount.
        // DailyTaskAchievement's tableDisplay follows the same condition in the last test of this
        // suite.
        EXPECT_EQ(Rules::ApplyRound(table, {5, c.balance}, 0), c.done) << table.TaskName << " at " << c.balance;
        // A second round at the same balance must leave the outcome as it was, both for a task
        // that is done and for one that is not.
        Rules::ApplyRound(table, {5, c.balance}, 0);
        EXPECT_EQ(Rules::MarkIfDone(table), c.done) << "counted once however many rounds: " << table.fromValue;
    }
    // TableAmount works from the amount written in the task's name. A name without one falls back
    // to 100000, the amount for a multiplier of 1.
    DailyTaskInfo unnamed;
    unnamed.KEYNo = Rules::TableTask;
    unnamed.TaskName = "damaged";
    EXPECT_EQ(Rules::TableAmount(unnamed), 100000);
}

TEST(DailyTaskRulesTest, ARowShowsWholePercentsCappedAt100AndAFullBarOnceDone) {
    struct Case { std::int64_t from, to; DailyTaskInfo::TaskSate state; float fill; const char* percent; };
    // Percents are cut, not rounded: 7/9 is 77.7...% and shows as "77%". 50000/15000 is capped at
    // a full bar, a Complete or Collected task is full even at 0/1, and a target of 0 gives a full
    // bar instead of a division by zero.
    for (const Case c : {Case{0, 4, DailyTaskInfo::InComplete, 0, "0%"}, Case{1, 3, DailyTaskInfo::InComplete, 1.0f / 3, "33%"},
                         Case{7, 9, DailyTaskInfo::InComplete, 7.0f / 9, "77%"},
                         Case{50000, 15000, DailyTaskInfo::InComplete, 1, "100%"},
                         Case{0, 1, DailyTaskInfo::Complete, 1, "100%"}, Case{0, 1, DailyTaskInfo::Collected, 1, "100%"},
                         Case{0, 0, DailyTaskInfo::InComplete, 1, "100%"}}) {
        DailyTaskInfo task;
        task.fromValue = c.from;
        task.ToValue = c.to;
        task.State = c.state;
        EXPECT_FLOAT_EQ(Rules::Fill(task), c.fill) << c.from << "/" << c.to;
        EXPECT_EQ(Rules::PercentText(task), c.percent) << c.from << "/" << c.to;
    }
}

TEST(DailyTaskRulesTest, AStoredTaskIsItsNineMembersInOrder) {
    DailyTaskInfo task = Rules::MakeTask(Rules::LevelTask, {7, 0}, 0);
    // The text is compared whole, so renaming, reordering or adding a member breaks this test.
    // State is stored as a number, 0 for InComplete and 2 for Collected, so the enumerators'
    // values are part of the saved form as well.
    EXPECT_EQ(wire::ToJson(task), "{\"TaskName\":\"Reach Level 9 \",\"RewadAmt\":7000,\"fromValue\":7,\"ToValue\":9,"
                                  "\"MovesMade\":0,\"MovesUpto\":0,\"KEYNo\":2,\"Mode\":2,\"State\":0}");
    DailyTaskInfo read;
    read.TaskName = "kept";
    // Only the members present in the text are overwritten. TaskName is absent, so it keeps the
    // value it had before the read.
    ASSERT_TRUE(wire::FromJsonOverwrite("{\"State\":2,\"KEYNo\":1}", read).ok());
    EXPECT_EQ(read.TaskName, "kept");
    EXPECT_EQ(read.State, DailyTaskInfo::Collected);
}

// The component with the player record, over restarts on a clock the test moves.
class DailyTaskDayTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        startRun();
    }
    void TearDown() override {
        // The engine goes before the fixture is torn down, and the component that tasks points to
        // goes with it.
        eng.reset();
        ProfileFixture::TearDown();
    }

    // A new process: only what was saved, a fresh component, the record loaded and the day set up.
    void startRun() {
        // The task list is static and outlives the engine, so it needs its own Reset or the old
        // run's tasks would leak into the new one. The record has to be loaded before
        // CheckAndSetDailyTask, which decides from the stored day whether to restore or remake the
        // set.
        eng.reset();
        DailyTask1::Reset();
        eng = std::make_unique<engine::Engine>();
        tasks = &eng->CreateElement("Tasks")->AddComponent<DailyTask1>();
        LocalPlayer::LoadLocalPlayer();
        tasks->CheckAndSetDailyTask();
    }
    // Adds the component's new start to the fixture's restart. Work that should survive must be
    // saved before the call, usually through quit().
    void restart() {
        ProfileFixture::restart();
        startRun();
    }
    void quit() { // what quitting saves
        // Saving the tasks only fills the record's DailTask texts; SaveLocalPlayer then writes the
        // record to the store. In the opposite order the store would get the old texts.
        tasks->saveDailyTask();
        LocalPlayer::SaveLocalPlayer();
    }

    std::unique_ptr<engine::Engine> eng;
    // Not owned: it points into eng and is replaced on each startRun(), so a copy taken before a
    // restart dangles.
    DailyTask1* tasks = nullptr;
};

TEST_F(DailyTaskDayTest, AFreshInstallMakesASetAndTheSameDayRestoresItWithItsStates) {
    // The default day in a fresh record is 2024-03-08, one day behind the test's clock, so the
    // first check makes a set and stamps it with today's midnight.
    ASSERT_EQ(DailyTask1::TodaysTasksDict.size(), 4u);
    EXPECT_EQ(LocalPlayer::DailyTasktime, "2024-03-09 00:00:00");
    const std::vector<int> keys = keysOf(DailyTask1::TodaysTasksDict);
    // One state and one count are changed so that a restored set can be told apart from a set made
    // anew with the same kinds.
    DailyTask1::TodaysTasksDict.find(keys[0])->State = DailyTaskInfo::Collected;
    DailyTask1::TodaysTasksDict.find(keys[1])->fromValue = 1;
    // A copy, not a reference, because the restart empties the static list.
    const auto before = DailyTask1::TodaysTasksDict;
    quit();

    now += std::chrono::hours(8); // 23:30 the same day
    restart();
    EXPECT_EQ(keysOf(DailyTask1::TodaysTasksDict), keys);
    auto expected = before.begin();
    for (const auto& [key, task] : DailyTask1::TodaysTasksDict) EXPECT_EQ(task, (expected++)->second) << "key " << key;
}

TEST_F(DailyTaskDayTest, AfterMidnightTheNextStartMakesANewSet) {
    DailyTask1::TodaysTasksDict.begin()->second.State = DailyTaskInfo::Collected;
    quit();
    // Five seconds past midnight and less than nine hours after the first start: the calendar date
    // decides, not 24 hours gone by.
    now = *platform::LocalDateTime::Parse("2024-03-10 00:00:05");
    restart();
    EXPECT_EQ(LocalPlayer::DailyTasktime, "2024-03-10 00:00:00");
    ASSERT_EQ(DailyTask1::TodaysTasksDict.size(), 4u);
    for (const auto& [key, task] : DailyTask1::TodaysTasksDict) EXPECT_EQ(task.State, DailyTaskInfo::InComplete);
}

TEST_F(DailyTaskDayTest, ARecordSavedBeforeAnyTaskSaveStillPairsTheNewDayWithItsTasks) {
    // A round at the table saves the record; the process is then killed before any task save.
    const auto made = DailyTask1::TodaysTasksDict;
    // The record already carries today's date, so the next start restores and does not remake.
    // That works only if making the set also put its texts in the record; with empty texts the
    // restore would give the single task under key -1.
    LocalPlayer::SaveLocalPlayer();
    restart();
    ASSERT_EQ(DailyTask1::TodaysTasksDict.size(), 4u) << "not the single default task of empty texts";
    EXPECT_EQ(keysOf(DailyTask1::TodaysTasksDict), keysOf(made));
}

TEST_F(DailyTaskDayTest, ALinkedPlayerNeverGetsTheLoginTaskAndAnUnlinkedOneGetsItLastOnAnEvenDraw) {
    // Fixes the draw at an even number, so the linked flag alone decides whether the login task
    // appears.
    Custom::Random::SetInstance(std::make_shared<FixedRandom>(0));
    LocalPlayer::PlayerFBonServer = true;
    DailyTask1::TodaysTasksDict.clear();
    tasks->SetTodaysTask();
    EXPECT_EQ(keysOf(DailyTask1::TodaysTasksDict), (std::vector<int>{1, 2, 3, 4}));

    LocalPlayer::PlayerFBonServer = false;
    DailyTask1::TodaysTasksDict.clear();
    tasks->SetTodaysTask();
    EXPECT_EQ(keysOf(DailyTask1::TodaysTasksDict), (std::vector<int>{2, 3, 4, 0}));
    // One table task was made by the set-up and one by each of the two calls above, 3 in all. The
    // counter is also the multiplier, hence 3 * 100000 in the name below.
    EXPECT_EQ(tasks->tablePoint, 3) << "counts every table task this object made";
    EXPECT_EQ(DailyTask1::TodaysTasksDict.find(4)->TaskName, "Next Table Unlocked with Amount 300000  $");
}

TEST_F(DailyTaskDayTest, EmptyTextsRestoreOneDefaultTaskAndSavingItLeavesTheOtherTextsEmpty) {
    // With nothing in the four texts, loading still yields one task, a default one under key -1.
    // Saving then fills only as many texts as there are tasks.
    LocalPlayer::DailTask1 = LocalPlayer::DailTask2 = LocalPlayer::DailTask3 = LocalPlayer::DailTask4 = "";
    tasks->loadDailyTask();
    ASSERT_EQ(keysOf(DailyTask1::TodaysTasksDict), (std::vector<int>{-1}));
    tasks->saveDailyTask();
    EXPECT_FALSE(LocalPlayer::DailTask1.empty());
    EXPECT_EQ(LocalPlayer::DailTask2 + LocalPlayer::DailTask3 + LocalPlayer::DailTask4, "");
}

TEST_F(DailyTaskDayTest, ARoundFeedsOnlyTheDaysInCompleteTasksAndTheTableTaskSwitchesTheTablePicture) {
    auto& achievement = eng->CreateElement("Achievement")->AddComponent<DailyTaskAchievement>();
    DailyTask1::TodaysTasksDict.clear();
    // The list holds just two of the kinds, so the update also has to cope with a day that lacks
    // the others.
    DailyTask1::TodaysTasksDict.add(1, Rules::MakeTask(1, {1, 0}, 0));
    DailyTask1::TodaysTasksDict.add(4, Rules::MakeTask(4, {1, 0}, 2)); // "... Amount 200000  $"
    // Exactly the amount the table task names, which already counts as reached.
    LocalPlayer::balance = 200000;
    achievement.UpdateDailyTaskValues(2);
    EXPECT_TRUE(achievement.tableDisplay);
    EXPECT_EQ(DailyTask1::TodaysTasksDict.find(1)->fromValue, 2);
    EXPECT_EQ(DailyTask1::TodaysTasksDict.find(4)->fromValue, 1);

    // Below 200000 the picture goes back, so tableDisplay follows the latest round and does not
    // stay on once set.
    LocalPlayer::balance = 150000;
    achievement.UpdateDailyTaskValues(0);
    EXPECT_FALSE(achievement.tableDisplay);
    // The mystery task has stood at 2 against a target of 1 since the first update, but rounds
    // move only the counts; the state changes in checkDailyTask.
    tasks->checkDailyTask();
    EXPECT_EQ(DailyTask1::TodaysTasksDict.find(1)->State, DailyTaskInfo::Complete) << "Complete only at the check";
}

} // namespace
