/*
 * Checks how coroutines run on a component: when they resume, in what order, and what ends them.
 * StartCoroutine runs a Routine at once up to its first wait; later frames resume it when the wait
 * is over, and the tests compare counters, flags or step lists kept in local variables. Those
 * locals are reached by reference from inside the routines, so they must outlive each resume.
 * Handles tell whether a routine has ended, and the routine counts of the host and engine show
 * that ended ones are dropped.
 */
#include "EngineFixture.h"

#include "platform/engine/FailurePolicy.h"
#include "platform/engine/Routine.h"

#include <stdexcept>

using namespace engine;
using enginetest::EngineTest;

namespace {

// Adds no behaviour; a routine just needs a component to belong to.
class Host : public Component {};

// Counts live instances, to prove a destroyed routine frame released what it captured.
struct Tracked {
    static inline int live = 0;
    Tracked() { ++live; }
    // Copies count too. Without this constructor the implicit copy would skip the increment and
    // the destructor would push the count below zero.
    Tracked(const Tracked&) { ++live; }
    ~Tracked() { --live; }
};

// The flag is a reference kept in the routine's frame, so it must stay alive until the routine has
// ended or been stopped.
Routine waitGame(double s, bool& done) {
    co_await WaitForSeconds{s};
    done = true;
}

Routine waitReal(double s, bool& done) {
    co_await WaitForSecondsRealtime{s};
    done = true;
}

} // namespace

TEST_F(EngineTest, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    auto e = make("host");
    auto& host = e->AddComponent<Host>();
    bool game = false, real = false;
    engine.SetTimeScale(0.5f);
    host.StartCoroutine(waitGame(1.0, game));
    host.StartCoroutine(waitReal(1.0, real));
    // At scale 0.5 this is 0.5 s of game time, half of what the first routine needs, and the full
    // second the other one needs. In total 1.95 s then give 0.975 s, and 2.05 s give 1.025 s.
    engine.Advance(1.0);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    engine.Advance(0.95);
    EXPECT_FALSE(game) << "0.5 scaled for 1.95 s is under one second of game time";
    engine.Advance(0.1);
    EXPECT_TRUE(game);

    bool frozen = false;
    engine.SetTimeScale(0);
    host.StartCoroutine(waitGame(0.1, frozen));
    engine.Advance(5);
    EXPECT_FALSE(frozen) << "no game time passes at time scale 0";
}

TEST_F(EngineTest, ARoutineRunsAtOnceUpToItsFirstWaitThenOncePerFrameOnNextFrame) {
    auto e = make("host");
    auto& host = e->AddComponent<Host>();
    std::vector<std::uint64_t> frames;
    // The captures live in the lambda object, not in the coroutine frame. The lambda is therefore
    // a named local that outlives the routine; calling a temporary one would leave the frame with
    // dangling captures.
    auto body = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            frames.push_back(engine.frameCount());
            co_await NextFrame{};
        }
        frames.push_back(engine.frameCount());
    };
    auto handle = host.StartCoroutine(body());
    // The first entry is frame 0 because the body starts inside StartCoroutine, before any tick.
    // Three waits then give frames 1 to 3, and the two spare ticks show that an ended routine is
    // not resumed.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{0}));
    ticks(5);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{0, 1, 2, 3}));
    EXPECT_TRUE(handle.isDone());
    EXPECT_EQ(host.routineCount(), 0u);
}

TEST_F(EngineTest, ARoutineAwaitingAnotherRunsItToItsEndAsAChild) {
    auto e = make("host");
    auto& host = e->AddComponent<Host>();
    std::vector<std::string> steps;
    auto child = [&](std::string name) -> Routine {
        steps.push_back(name + " begins");
        co_await WaitForSeconds{0.5};
        steps.push_back(name + " ends");
    };
    auto parent = [&]() -> Routine {
        steps.push_back("parent begins");
        // The child starts right here and runs to its own first wait. When it ends, the parent
        // goes on in the same frame, so "first ends" and "second begins" take place in one frame.
        co_await child("first");
        steps.push_back("parent between");
        co_await child("second");
        steps.push_back("parent ends");
    };
    auto handle = host.StartCoroutine(parent());
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begins", "first begins"}));
    engine.Advance(0.5);
    EXPECT_EQ(steps.back(), "second begins");
    EXPECT_FALSE(handle.isDone());
    engine.Advance(0.5);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begins", "first begins", "first ends", "parent between",
                                               "second begins", "second ends", "parent ends"}));
    EXPECT_TRUE(handle.isDone());
}

TEST_F(EngineTest, ARoutineStopsWhenItsElementIsDeactivatedButNotWhenItsComponentIsDisabled) {
    auto parent = make("parent");
    auto e = make("host", parent.get());
    auto& host = e->AddComponent<Host>();
    int count = 0;
    auto counter = [&]() -> Routine {
        for (;;) {
            ++count;
            co_await NextFrame{};
        }
    };
    host.StartCoroutine(counter());
    host.SetEnabled(false);
    ticks(2);
    // One count at the start and one for each of the two ticks.
    EXPECT_EQ(count, 3) << "a disabled component keeps its routines";
    // Deactivating the parent is enough, since the host's element is then inactive through the
    // hierarchy. Its routine is removed, not paused, so the count stays at 3 after reactivation.
    parent->SetActive(false);
    ticks(2);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(host.routineCount(), 0u);
    parent->SetActive(true);
    ticks(2);
    EXPECT_EQ(count, 3) << "reactivation does not bring a stopped routine back";
    EXPECT_FALSE(host.StartCoroutine(counter()).isDone()) << "an enabled component on an active element starts one";
}

TEST_F(EngineTest, ARoutineStopsAtTheEndOfTheFrameItsElementIsDestroyedAndReleasesWhatItHeld) {
    auto e = make("host");
    auto& host = e->AddComponent<Host>();
    // The counter is static and shared, so it is set to zero before the routines create their
    // instances.
    Tracked::live = 0;
    int resumed = 0;
    auto holder = [&](std::shared_ptr<Tracked> /*held by the frame*/) -> Routine {
        Tracked local;
        for (;;) {
            co_await WaitForSeconds{0.1};
            ++resumed;
        }
    };
    host.StartCoroutine(holder(std::make_shared<Tracked>()));
    host.StartCoroutine(holder(std::make_shared<Tracked>()));
    // Each of the two routines holds two instances: the one owned by its shared pointer parameter
    // and its own local.
    EXPECT_EQ(Tracked::live, 4);
    engine.Advance(0.2);
    int before = resumed;
    EXPECT_GT(before, 0);
    engine.Destroy(e);
    EXPECT_EQ(Tracked::live, 4) << "destruction waits for the end of the frame";
    engine.Tick();
    // Destroying the suspended frames runs the destructors of their parameters and locals,
    // although neither loop ever ends by itself.
    EXPECT_EQ(Tracked::live, 0);
    EXPECT_EQ(engine.liveRoutineCount(), 0u);
    engine.Advance(1);
    EXPECT_EQ(resumed, before);
}

TEST_F(EngineTest, RoutinesWhoseWaitsEndInTheSameFrameResumeInTheOrderTheyWereStarted) {
    auto e = make("host");
    auto& host = e->AddComponent<Host>();
    std::vector<int> order;
    // The first one begins its timed wait a frame later than the others; all end together.
    auto late = [&](int id) -> Routine {
        co_await NextFrame{};
        co_await WaitForSeconds{0.5};
        order.push_back(id);
    };
    auto early = [&](int id) -> Routine {
        // The extra 1/60 s equals the one frame that the late routine spends on NextFrame, which
        // makes all forty due in the same frame.
        co_await WaitForSeconds{0.5 + 1.0 / 60};
        order.push_back(id);
    };
    host.StartCoroutine(late(0));
    for (int i = 1; i < 40; ++i) host.StartCoroutine(early(i));
    engine.Advance(1);
    // An assertion that stops the test, because the loop below indexes forty entries.
    ASSERT_EQ(order.size(), 40u);
    // Routine 0 entered its timed wait last but resumes first: the order follows StartCoroutine,
    // not the moment the wait began.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST_F(EngineTest, WaitUntilAndDoneObjectsContinueOnceTheyHoldAndEndOfFrameRunsAfterTheRoutines) {
    auto e = make("host");
    auto& host = e->AddComponent<Host>();
    // An object held by a shared pointer can be awaited when it has an isDone() method.
    struct Job {
        bool done = false;
        bool isDone() const { return done; }
    };
    auto job = std::make_shared<Job>();
    bool flag = false;
    std::vector<std::string> steps;
    auto waiter = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        steps.push_back("flag");
        co_await job;
        steps.push_back("job");
        co_await EndOfFrame{};
        steps.push_back("end of frame");
    };
    auto other = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            steps.push_back("frame");
        }
    };
    host.StartCoroutine(waiter());
    ticks(2);
    EXPECT_TRUE(steps.empty() || steps.back() == "frame");
    host.StartCoroutine(other());
    steps.clear();
    flag = true;
    // Both conditions hold before the tick. The routine therefore passes the flag and the job in
    // one go, without giving up a frame between them.
    job->done = true;
    engine.Tick();
    // The waiter was started first, so it resumes before the other routine; its EndOfFrame
    // comes after every routine of the frame.
    EXPECT_EQ(steps, (std::vector<std::string>{"flag", "job", "frame", "end of frame"}));
}

TEST_F(EngineTest, ARoutineThatStopsItselfOrDeactivatesItsElementEndsSafely) {
    auto e = make("host");
    auto& host = e->AddComponent<Host>();
    int after = 0;
    auto selfStop = [&]() -> Routine {
        co_await NextFrame{};
        // The routine being stopped is the one now running, and its frame cannot be destroyed
        // under its own feet. It ends at its next wait instead, so the first increment happens and
        // the second does not.
        host.StopAllCoroutines();
        ++after; // runs on to the next wait, then ends
        co_await NextFrame{};
        ++after;
    };
    auto deactivate = [&]() -> Routine {
        co_await NextFrame{};
        // The same rule applies when the element goes inactive from within: the routine reaches
        // the next wait and is not resumed, so the count stays at 1.
        e->SetActive(false);
        co_await NextFrame{};
        ++after;
    };
    host.StartCoroutine(selfStop());
    ticks(3);
    EXPECT_EQ(after, 1);
    host.StartCoroutine(deactivate());
    ticks(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine.liveRoutineCount(), 0u);
}

TEST_F(EngineTest, AFailingRoutineIsReportedAndEnds) {
    auto e = make("host");
    auto& host = e->AddComponent<Host>();
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    FailurePolicy::SetRethrow(true);
    host.StartCoroutine(failing());
    // With rethrow on, the exception leaves Tick itself. The routine must still have been removed,
    // or later frames would meet it again.
    EXPECT_THROW(engine.Tick(), std::runtime_error);
    EXPECT_EQ(host.routineCount(), 0u);

    FailurePolicy::SetRethrow(false);
    auto handle = host.StartCoroutine(failing());
    // With rethrow off the frame carries on, and the failed routine counts as done, so whatever
    // awaits its handle is not left hanging.
    EXPECT_NO_THROW(engine.Tick());
    EXPECT_TRUE(handle.isDone());
    // The policy is static, so it is put back for the tests that run afterwards.
    FailurePolicy::Reset();
}

TEST_F(EngineTest, StopCoroutineStopsOneRoutineAndAHandleCanBeAwaited) {
    auto e = make("host");
    auto& host = e->AddComponent<Host>();
    bool a = false, b = false, waited = false;
    auto ha = host.StartCoroutine(waitGame(1, a));
    auto hb = host.StartCoroutine(waitGame(1, b));
    auto watcher = [&]() -> Routine {
        // Waits on a routine that was started separately and runs on its own, unlike awaiting a
        // Routine directly, which starts it as a child.
        co_await hb;
        waited = true;
    };
    host.StartCoroutine(watcher());
    host.StopCoroutine(ha);
    // The stopped routine counts as done at once, before any tick, although its flag stays false
    // for good.
    EXPECT_TRUE(ha.isDone());
    engine.Advance(1.1);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_TRUE(waited);
}
