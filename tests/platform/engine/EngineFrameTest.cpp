/*
 * Drives an engine frame by frame and checks what its components were told, and in which order.
 * Each Tick runs one frame and Advance runs game time forward over many; in between, the tests
 * change elements, press controls or ask for scenes. Recorder and small local components append to
 * a shared log or count calls, and the expected list of entries is the specification. Requests
 * made during a frame, such as Destroy, LoadScene and PressControl, are queued, so the tests look
 * both before and after the tick that carries them out. The clock tests at the end build their own
 * Engine instead of using the fixture's.
 */
#include "EngineFixture.h"

#include "platform/engine/Button.h"
#include "platform/engine/Routine.h"

#include <algorithm>
#include <chrono>

using namespace engine;
using enginetest::EngineTest;
using enginetest::Recorder;

namespace {

// Logs every step of the frame it can see, and on its first Update asks for the work of the
// later steps (a destroy, a scene change) so one tick shows the whole order.
class FrameProbe : public Component {
public:
    explicit FrameProbe(std::vector<std::string>& log) : log_(log) {}
    // Both routines run at once up to their first wait, and the zero-delay Invoke does not fire
    // inside this call. All three therefore report in the next frame, which is the one whose log
    // is compared.
    void Start() override {
        StartCoroutine(routine());
        StartCoroutine(endOfFrame());
        Invoke([this] { log_.push_back("invoke"); }, 0);
    }
    void Update() override {
        log_.push_back("update");
        // The first frame finds this null and just logs. Clearing the pointer after the requests
        // makes them happen once and leaves no pointer to an element that is gone by the end of
        // the frame.
        if (victim) {
            engine().Destroy(*victim);
            victim = nullptr;
            engine().LoadScene("next");
        }
    }
    Element* victim = nullptr;

private:
    Routine routine() {
        // Without this wait the entry would be logged while Start is still running, in the frame
        // whose log is thrown away.
        co_await NextFrame{};
        log_.push_back("routine");
    }
    Routine endOfFrame() {
        co_await NextFrame{};
        // The first wait carries the routine into the second frame, and this one then holds it
        // back until the ordinary routines of that frame have run.
        co_await EndOfFrame{};
        log_.push_back("end of frame");
    }
    // Held by reference so that entries from the probe, the victim and the test's lambdas land in
    // one list in the order they happen. The list must outlive the components.
    std::vector<std::string>& log_;
};

class Victim : public Component {
public:
    explicit Victim(std::vector<std::string>& log) : log_(log) {}
    void OnDestroy() override { log_.push_back("destroy"); }
    std::vector<std::string>& log_;
};

} // namespace

TEST_F(EngineTest, OneFrameRunsServicesInputComponentsRoutinesEndOfFrameSceneChangeAndDestructionInThatOrder) {
    engine.RegisterScene("next", [&](Engine&, Element&) { log.push_back("scene change"); });
    auto keeper = make("keeper");
    // The probe asks for a scene change from its own Update, so its element is marked to survive
    // that change.
    engine.DontDestroyOnLoad(*keeper);
    auto& probe = keeper->AddComponent<FrameProbe>(log);
    auto victim = make("victim");
    victim->AddComponent<Victim>(log);
    engine.DontDestroyOnLoad(*victim); // so the scene change does not take it first
    auto button = make("button");
    button->AddComponent<Button>().onClick.AddListener([&] { log.push_back("input"); });
    engine.AddFrameService([&] { log.push_back("service"); });

    engine.Tick(); // Start runs here; its routines and invoke begin waiting
    log.clear();
    // Set after the first tick, so the requests for destruction and the scene change fall into the
    // same frame as the pending routines and invoke.
    probe.victim = victim.get();
    engine.input().PressControl(*button);
    engine.Tick();
    // The destroy and the scene change are both requested at "update", the third step, yet come
    // last. The scene change also comes before the destroy although it was requested after it, so
    // the order belongs to the frame and not to the calls.
    EXPECT_EQ(log, (std::vector<std::string>{"service", "input", "update", "routine", "invoke", "end of frame",
                                             "scene change", "destroy"}));
}

TEST_F(EngineTest, AwakeRunsAtAddStartRunsBeforeTheFirstUpdateAndActivationSendsEnableAndDisable) {
    auto e = make("a");
    auto& r = e->AddComponent<Recorder>(log, "a");
    // A Recorder leaves Update out of the log unless this is set, which keeps the other tests'
    // expected lists short.
    r.logUpdates = true;
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
    log.clear();
    // SetActive and SetEnabled send their messages at once, without waiting for a tick. The ticks
    // in between add nothing to the log: neither an inactive element nor a disabled component gets
    // Update, and Start is not repeated on return.
    e->SetActive(false);
    engine.Tick();
    e->SetActive(true);
    r.SetEnabled(false);
    engine.Tick();
    r.SetEnabled(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(EngineTest, AComponentOnAnInactiveElementAwakesWhenTheElementFirstBecomesActive) {
    auto parent = make("parent");
    parent->SetActive(false);
    auto child = make("child", parent.get());
    // The child itself is active, but its parent is not. What counts is activity through the whole
    // chain, so adding the component sends neither Awake nor OnEnable yet.
    child->AddComponent<Recorder>(log, "c");
    engine.Tick();
    EXPECT_TRUE(log.empty());
    // Activating the parent wakes the child's component within this call, while Start still waits
    // for the next tick.
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    engine.Tick();
    EXPECT_EQ(log.back(), "c.Start");
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameHappensOnceAndTakesTheSubtree) {
    auto e = make("e");
    auto inner = make("inner", e.get());
    e->AddComponent<Recorder>(log, "e");
    inner->AddComponent<Recorder>(log, "inner");
    engine.Tick();
    log.clear();
    // Destroy just queues the element. The second call must not lead to a second OnDestroy, and
    // until the tick the element stays attached and usable.
    engine.Destroy(e);
    engine.Destroy(e);
    EXPECT_FALSE(e->destroyed());
    EXPECT_EQ(engine.sceneRoot().childCount(), 1);
    engine.Tick();
    // The test's own shared pointers keep both elements readable after destruction. What is left
    // is an empty shell: no parent, no components and not active.
    EXPECT_TRUE(e->destroyed());
    EXPECT_TRUE(inner->destroyed());
    EXPECT_EQ(engine.sceneRoot().childCount(), 0);
    EXPECT_EQ(e->parent(), nullptr);
    EXPECT_EQ(e->GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(e->activeInHierarchy());
    // OnDisable goes through the whole subtree before the first OnDestroy, so a component can
    // still find its relatives intact while it is being disabled.
    EXPECT_EQ(log, (std::vector<std::string>{"e.OnDisable", "inner.OnDisable", "e.OnDestroy", "inner.OnDestroy"}));
    EXPECT_EQ(engine.componentCount(), 0u);
}

TEST_F(EngineTest, ATimedDestroyWaitsForThatMuchGameTime) {
    auto e = make("toast");
    e->AddComponent<Recorder>(log, "toast");
    engine.SetTimeScale(2);
    // The delay is in game time. At scale 2, advancing 0.9 s gives 1.8 s of game time, short of
    // 2.0; another 0.15 s brings it to 2.1 and the element goes.
    engine.Destroy(e, 2.0f);
    engine.Advance(0.9);
    EXPECT_FALSE(e->destroyed());
    engine.Advance(0.15);
    EXPECT_TRUE(e->destroyed());
    EXPECT_EQ(log.back(), "toast.OnDestroy");
}

TEST_F(EngineTest, AHandlerThatDestroysAndAddsElementsDuringUpdateDisturbsNoWalk) {
    struct Spawner : Component {
        std::vector<std::shared_ptr<Element>>* others = nullptr;
        int updates = 0;
        void Update() override {
            ++updates;
            // In the second frame the victims are already destroyed and are passed to Destroy
            // again, which has to be harmless. The shared pointers in the list keep them valid for
            // that call.
            for (auto& o : *others) engine().Destroy(o);
            auto fresh = engine().CreateElement("fresh");
            // The new component needs the list before its first Update, which dereferences it.
            // Setting it after AddComponent is early enough because a component added during the
            // walk is not updated until the next frame; otherwise each spawn would spawn another
            // and the walk would not end.
            fresh->AddComponent<Spawner>().others = others;
        }
    };
    std::vector<std::shared_ptr<Element>> victims;
    for (int i = 0; i < 5; ++i) {
        victims.push_back(make("victim"));
        victims.back()->AddComponent<Recorder>(log, "v").logUpdates = true;
    }
    auto first = make("first");
    auto& spawner = first->AddComponent<Spawner>();
    spawner.others = &victims;
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(spawner.updates, 2);
    // first, its two spawns, and one spawned by the first spawn, which began updating in frame 2
    EXPECT_EQ(engine.sceneRoot().childCount(), 4);
    EXPECT_TRUE(std::all_of(victims.begin(), victims.end(), [](auto& v) { return v->destroyed(); }));
}

TEST_F(EngineTest, APrefabInstantiatedTwiceGivesIndependentSubtreesAwokenAfterTheyAreWired) {
    struct Label : Component {
        Element* target = nullptr;
        std::string seenAtAwake;
        // Records whether the target was already set when Awake ran, which tells wiring before
        // waking from wiring after it.
        void Awake() override { seenAtAwake = target ? target->name : "unwired"; }
    };
    // A prefab is a function that builds a fresh, detached tree. Nothing awakes while it is
    // detached, so references between its parts can be set after AddComponent. The root keeps the
    // child alive once the local pointer is gone, so the raw target stays valid.
    Prefab prefab = [] {
        auto root = Element::Create("Toast");
        auto text = Element::Create("Message", root.get());
        root->AddComponent<Label>().target = text.get();
        return root;
    };
    auto parent = make("ToastPanel");
    auto a = engine.Instantiate(prefab, parent.get());
    auto b = engine.Instantiate(prefab, parent.get());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(parent->childCount(), 2);
    EXPECT_EQ(a->GetComponent<Label>()->seenAtAwake, "Message");
    // Renaming and moving one copy must leave the other alone. The two targets differ as well,
    // because each Instantiate runs the builder again and wires the label to its own child.
    a->Find("Message")->name = "Changed";
    a->localPosition = {5, 5, 0};
    EXPECT_NE(b->Find("Message"), nullptr);
    EXPECT_EQ(b->localPosition, Vec3{});
    EXPECT_NE(a->GetComponent<Label>()->target, b->GetComponent<Label>()->target);
}

TEST_F(EngineTest, LoadSceneSwitchesAtTheEndOfThisFrameAndKeepsOnlyTheMarkedElements) {
    // The builder runs at the switch and not at registration. It receives the root of the new
    // scene and hangs its elements there.
    engine.RegisterScene("Home", [&](Engine&, Element& root) {
        Element::Create("HomePanel", &root)->AddComponent<Recorder>(log, "home");
    });
    auto kept = make("GeneralManager");
    auto keptChild = make("Service", kept.get());
    engine.DontDestroyOnLoad(*keptChild); // the whole top-most element is kept
    auto temporary = make("Loading");
    temporary->AddComponent<Recorder>(log, "loading");
    // Drops the Awake and OnEnable already logged for the loading element, so the list below
    // starts with the frame of the switch.
    log.clear();

    engine.LoadScene("Home");
    EXPECT_EQ(engine.activeSceneName(), "");
    engine.Tick();
    EXPECT_EQ(engine.activeSceneName(), "Home");
    EXPECT_TRUE(temporary->destroyed());
    EXPECT_FALSE(kept->destroyed());
    EXPECT_EQ(kept->parent(), &engine.keptRoot());
    EXPECT_NE(engine.FindByName("HomePanel"), nullptr);
    EXPECT_EQ(engine.FindByName("Loading"), nullptr);
    // The outgoing scene still gets its full last frame, Start included. It is then torn down
    // completely before the new scene's elements awake, so the two never overlap in the log.
    EXPECT_EQ(log, (std::vector<std::string>{"loading.Start", "loading.OnDisable", "loading.OnDestroy", "home.Awake",
                                             "home.OnEnable"}));
    engine.Tick();
    EXPECT_EQ(log.back(), "home.Start");
}

TEST_F(EngineTest, AnAsynchronousLoadCompletesOverSeveralFramesAndResumesARoutineOnAKeptElement) {
    engine.RegisterScene("Home", [](Engine&, Element& root) { Element::Create("HomePanel", &root); });
    struct Loader : Component {
        std::shared_ptr<AsyncOperation> op;
        bool resumed = false;
        std::uint64_t resumedAt = 0;
        void Start() override { StartCoroutine(load()); }
        Routine load() {
            // Stored in a member so the test can poll the same operation that the routine is
            // waiting on.
            op = engine().LoadSceneAsync("Home");
            co_await op;
            resumed = true;
            resumedAt = engine().frameCount();
        }
    };
    auto manager = make("GeneralManager");
    // The routine has to outlive the scene it was started in. On an unmarked element it would be
    // destroyed with that scene and never reach the line after the wait.
    engine.DontDestroyOnLoad(*manager);
    auto& loader = manager->AddComponent<Loader>();
    make("Loading");
    engine.Tick(); // Start: the load begins
    ASSERT_TRUE(loader.op);
    EXPECT_FALSE(loader.op->isDone());
    EXPECT_GT(loader.op->progress(), 0.0f);
    engine.Tick();
    EXPECT_FALSE(loader.op->isDone());
    EXPECT_EQ(engine.activeSceneName(), "");
    // The load starts in frame 1, is still pending after frame 2, and switches the scene at the
    // end of frame 3. That is past the point where routines resume, so the waiting routine
    // continues in frame 4.
    engine.Tick();
    EXPECT_TRUE(loader.op->isDone());
    EXPECT_EQ(engine.activeSceneName(), "Home");
    EXPECT_EQ(engine.FindByName("Loading"), nullptr);
    EXPECT_FALSE(loader.resumed);
    engine.Tick();
    EXPECT_TRUE(loader.resumed);
    EXPECT_EQ(loader.resumedAt, 4u);
}

TEST_F(EngineTest, PauseAndQuitReachEveryAwokenComponentOnce) {
    auto a = make("a");
    a->AddComponent<Recorder>(log, "a");
    auto kept = make("kept");
    kept->AddComponent<Recorder>(log, "kept");
    engine.DontDestroyOnLoad(*kept);
    auto off = make("off");
    off->AddComponent<Recorder>(log, "off");
    off->SetActive(false); // awoke before: still told
    engine.Tick();
    log.clear();
    engine.SetApplicationPause(true);
    // The order is that in which the elements were made, not root by root: the kept element sits
    // under another root and still comes between the other two.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Pause", "kept.Pause", "off.Pause"}));
    log.clear();
    engine.Quit();
    // A repeated request adds no second Quit message, and neither does the tick that follows.
    engine.Quit();
    engine.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Quit", "kept.Quit", "off.Quit"}));
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(EngineTest, InvokeTimersFireInGameTimeKeepRunningWhileInactiveAndStopAtDestroy) {
    auto e = make("timer");
    auto& host = e->AddComponent<Recorder>(log, "t");
    int once = 0, repeated = 0;
    host.Invoke([&] { ++once; }, 0.5f);
    host.InvokeRepeating([&] { ++repeated; }, 0.0f, 0.25f);
    EXPECT_TRUE(host.IsInvoking());
    // Timers differ from routines here: deactivating the element stops its routines but leaves its
    // timers running.
    e->SetActive(false);
    engine.Advance(1.0);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5); // at 0, 0.25, 0.5, 0.75 and 1.0 s
    host.CancelInvoke();
    engine.Advance(1.0);
    EXPECT_EQ(repeated, 5);
    host.InvokeRepeating([&] { ++repeated; }, 0.0f, 0.25f);
    engine.Destroy(e);
    engine.Advance(1.0);
    // The new timer has no delay, so it is due in the next frame. Timers run before destruction
    // within a frame, which lets it fire once, from 5 to 6, before the element goes.
    EXPECT_EQ(repeated, 6) << "due in the frame of the destroy, then never again";
}

TEST_F(EngineTest, TheBackKeyIsDownForExactlyOneFrameAndPressesReachOnlyPressableButtons) {
    struct BackReader : Component {
        std::vector<bool> seen;
        void Update() override { seen.push_back(engine().input().backPressed()); }
    };
    auto e = make("reader");
    auto& reader = e->AddComponent<BackReader>();
    engine.Tick();
    engine.input().PressBack();
    engine.Tick();
    engine.Tick();
    // The key was pressed between the first and second tick, so it is seen in the second frame and
    // has cleared by the third.
    EXPECT_EQ(reader.seen, (std::vector<bool>{false, true, false}));

    auto b = make("Deal");
    auto& button = b->AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    engine.input().PressControl(*b);
    EXPECT_EQ(clicks, 0) << "presses are delivered inside the next frame";
    engine.Tick();
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    engine.input().PressControl(*b);
    engine.Tick();
    // Made pressable again before the element is deactivated, so that inactivity alone accounts
    // for the next press being ignored.
    button.interactable = true;
    b->SetActive(false);
    engine.input().PressControl(*b);
    engine.Tick();
    EXPECT_EQ(clicks, 1);
}

TEST(EngineClockTest, LocalTimeComesFromTheVirtualClockAndCanCrossMidnight) {
    using namespace std::chrono;
    // Thirty seconds before midnight; advancing 60 s ends at 00:00:30 on the following day.
    auto start = sys_days{year{2024} / 3 / 9} + hours{23} + minutes{59} + seconds{30};
    Engine engine(EngineOptions{EngineOptions::Clock::Virtual, 1.0 / 60, 1920, 1080, start});
    engine.Advance(60);
    auto now = engine.now();
    EXPECT_EQ(floor<days>(now), sys_days{year{2024} / 3 / 10});
    // The wall time may be off by up to one frame step, while the elapsed time below is held to a
    // billionth of a second. With steps of 1/60 s, 60 s makes exactly 3600 frames.
    EXPECT_NEAR(duration<double>(now - start).count(), 60.0, 1.0 / 60);
    EXPECT_EQ(engine.frameCount(), 3600u);
    EXPECT_NEAR(engine.realtimeSinceStartup(), 60.0, 1e-9);
}

TEST(EngineClockTest, OnlyOneEngineExistsAtATime) {
    EXPECT_FALSE(Engine::hasInstance());
    {
        Engine engine;
        EXPECT_EQ(&Engine::instance(), &engine);
        // The constructor refuses a second engine while one is alive, so code that replaces an
        // engine has to destroy the old one first.
        EXPECT_THROW(Engine second, std::logic_error);
    }
    EXPECT_FALSE(Engine::hasInstance());
}
