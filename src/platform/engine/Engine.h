#pragma once
// The engine: the frame loop, its clocks, the scenes and the objects in them.
//
// A written frame order. Tick() runs one frame, always in these steps:
//   1. frame services       HttpClient::Poll and anything else added with AddFrameService
//   2. input                presses, typed text and the back key queued by the front end
//   3. components           Start of every active component not started yet, then Update of
//                           every active, enabled component (in the order they were added)
//   4. routines and timers  routines whose waits ended, in the order they were started;
//                           then Invoke / InvokeRepeating timers that are due
//   5. end of frame         routines waiting for EndOfFrame
//   6. scene change         LoadScene, or the activation of a finished LoadSceneAsync
//   7. destruction          Destroy requests of this frame and timed ones now due: OnDestroy,
//                           then the element is detached. Last, because anything that ran
//                           before may have asked for a removal and expects it done by the
//                           time the frame is drawn.
// then the front end draws. Every list walked in a step is walked as it was when the step began
// (additions wait for the next frame; removals leave a hole), and deletion is by identity, so a
// handler that destroys or adds elements never disturbs the walk.
//
// Time: game time advances by deltaTime() = unscaledDeltaTime() * timeScale() each frame; real
// time by unscaledDeltaTime(). With the virtual clock a frame is exactly frameStep of real time;
// local wall time (now()) is the start time plus real time, so a test can cross midnight.
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Color.h"
#include "platform/engine/EngineOptions.h"
#include "platform/engine/Event.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHandle.h"
#include "platform/engine/RoutineList.h"
#include "platform/engine/RoutineScheduler.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Element;
class FrontEnd;
class Engine {
public:
    using SceneBuilder = std::function<void(Engine&, Element& sceneRoot)>;

    explicit Engine(EngineOptions options = {});
    ~Engine();   // destroys every scene object (OnDestroy for each awoken component)
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& instance();          // the engine that exists; fails loudly when there is none
    static bool hasInstance();
    std::uint64_t id() const { return id_; }   // distinct for every engine made in this process

    // Frames
    void Tick();                                        // one frame, in the order written above
    int Run(FrontEnd& frontEnd);                        // the front end drives frames until Quit; its exit status
    void Advance(double seconds);                       // tick until this much real time has passed
    void AddFrameService(std::function<void()> service); // polled first in every frame

    // Time
    float deltaTime() const { return deltaTime_; }                   // game seconds of this frame
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return now_.gameTime; }                    // game seconds since start
    double realtimeSinceStartup() const { return now_.realTime; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);                                  // 0 stops game time; negative counts as 0
    std::uint64_t frameCount() const { return now_.frame; }          // frames begun; 1 during the first tick
    std::chrono::system_clock::time_point now() const;              // local wall time from the same clock
    bool virtualClock() const { return options_.clock == EngineOptions::Clock::Virtual; }
    double frameStep() const { return options_.frameStep; }

    // Objects
    void Destroy(Element& element, float delay = 0);    // at step 7 of this frame, or once delay s of game time passed
    void Destroy(const std::shared_ptr<Element>& element, float delay = 0);
    std::shared_ptr<Element> Instantiate(const Prefab& prefab, Element* parent = nullptr); // under the scene root by default
    std::shared_ptr<Element> CreateElement(std::string name, Element* parent = nullptr);   // likewise
    void DontDestroyOnLoad(Element& element);           // move its top-most ancestor below the scene root to the kept root
    Element* FindWithTag(std::string_view tag) const;   // first active one, in draw order
    Element* FindByName(std::string_view name) const;

    // Scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    void LoadScene(std::string name);                   // switches at step 6 of this (or the next) frame
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name); // loads over a few frames, then switches
    const std::string& activeSceneName() const { return activeScene_; }
    // Raised with the new scene's name when the active scene switches: the old scene's objects
    // are gone and the new one is not built yet, so a listener can drop what belonged to the old.
    Event<const std::string&> activeSceneChanged;
    std::uint64_t sceneLoads() const { return sceneLoads_; } // scenes switched in so far; its components start in the next frame
    Element& sceneRoot() const { return *sceneRoot_; }  // the scene's elements live below it
    Element& keptRoot() const { return *keptRoot_; }    // elements kept across loads
    std::vector<Element*> roots() const { return {sceneRoot_.get(), keptRoot_.get()}; } // draw order: scene, then kept

    // While one lives, Awake of components added waits until it ends, as for a scene build and
    // Instantiate, so a builder can wire fields before Awake reads them.
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    private:
        Engine& engine_;
    };

    // Application
    void Quit();                                        // OnApplicationQuit to every component once (at the end of the frame inside one); Run() stops
    bool quitRequested() const { return quitRequested_; }
    const std::string& applicationVersion() const { return options_.applicationVersion; }
    void SetApplicationPause(bool paused);              // OnApplicationPause(paused) to every component
    bool applicationPaused() const { return paused_; }

    // Input and screen
    Input& input() { return input_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    Color cameraClearColor() const { return clearColor_; }
    void SetCameraClearColor(Color color) { clearColor_ = color; }

    // Routines that belong to the engine itself rather than to a component.
    RoutineHandle StartCoroutine(Routine routine);
    RoutineScheduler& scheduler() { return *scheduler_; }
    std::size_t liveRoutineCount() const;               // every routine not finished yet

    // How many components the engine updates (for tests and benchmarks).
    std::size_t componentCount() const { return liveComponents_; }

private:
    friend class Component;
    friend class Element;

    struct Invocation;
    struct TimedDestroy;
    struct PendingScene;

    // Called by Element and Component.
    void registerComponent(Component& component);
    void unregisterComponent(Component& component);
    bool building() const { return buildDepth_ > 0; }
    void holdAwake(Component& component);
    void addInvocation(Component& owner, std::function<void()> fn, float delay, float rate);
    void cancelInvocations(const Component& owner);
    bool invoking(const Component& owner) const;

    void endBuild();
    void runServices();
    void runComponents();
    void runStarts();
    void runInvocations();
    void changeScene();
    void switchScene(const std::string& name);
    void runDestruction();
    void destroyNow(Element& element);
    void sendQuit();
    void sweepRegistry();

    static Engine* current_;
    static std::uint64_t engineCount_;
    std::uint64_t id_ = 0;

    EngineOptions options_;
    std::chrono::system_clock::time_point startTime_;
    std::chrono::steady_clock::time_point lastRealTick_;
    RoutineScheduler::Now now_;                // clocks and frame position, read by the scheduler
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    std::unique_ptr<RoutineScheduler> scheduler_;

    std::vector<std::function<void()>> services_;
    Input input_;
    int screenWidth_ = 1920, screenHeight_ = 1080;
    Color clearColor_ = Color::black();

    std::vector<Component*> registry_;          // every live component, in the order added
    std::size_t liveComponents_ = 0;
    std::size_t registryHoles_ = 0;
    std::vector<Component*> updated_;           // those that take part in Start and Update
    std::size_t updatedHoles_ = 0;
    std::vector<Component*> awaitingStart_;     // of those, the ones not started yet
    std::vector<Component*> heldAwake_;
    int buildDepth_ = 0;
    bool inTick_ = false;

    std::vector<std::unique_ptr<Invocation>> invocations_;
    std::vector<std::shared_ptr<Element>> destroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;

    std::vector<std::pair<std::string, SceneBuilder>> scenes_;
    std::string activeScene_;
    std::uint64_t sceneLoads_ = 0;
    std::unique_ptr<PendingScene> pendingScene_;
    std::shared_ptr<Element> sceneRoot_;
    std::shared_ptr<Element> keptRoot_;

    std::unique_ptr<RoutineList> ownRoutines_;  // routines started by the engine itself
    bool quitRequested_ = false, quitSent_ = false, paused_ = false;
};

} // namespace engine
