/*
 * Drives a tree of elements frame by frame. Tick advances the clocks, then runs services, input,
 * component starts and updates, routines, timers, the end-of-frame step, a pending scene switch
 * and the queued destructions, in that order. Destroy and the scene loads only queue work for the
 * last steps, so a callback does not lose its element halfway through a frame. Components sit in
 * lists by slot; removing one leaves a null hole, and the holes are closed after the frame's loops
 * have ended.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/Element.h"
#include "platform/engine/FailurePolicy.h"
#include "platform/engine/FrontEnd.h"
#include "platform/engine/RoutineState.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace engine {

namespace {

constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);
constexpr double Allowance = 1e-6;      // see RoutineScheduler: summed frame steps round
constexpr float MaxGameStep = 1.0f / 3; // a stalled frame does not throw game time forward
constexpr int AsyncLoadFrames = 3;      // an asynchronous load switches in on its third frame
constexpr int DestroyPasses = 16;       // OnDestroy handlers that destroy more, bounded

} // namespace

// One timer. invocations_ holds it by pointer, so it stays where it is when a callback adds
// another timer and the vector grows.
struct Engine::Invocation {
    Component* owner;
    std::function<void()> fn;
    double due;
    double rate;          // <= 0: once
    std::uint64_t frame;  // the frame it was scheduled in: it fires in a later one
    bool cancelled = false;
};

// The reference is weak, so a delayed Destroy does not keep its element alive in the meantime.
struct Engine::TimedDestroy {
    std::weak_ptr<Element> element;
    double due;
};

struct Engine::PendingScene {
    std::string name;
    std::shared_ptr<AsyncOperation> operation; // null for LoadScene
};

Engine* Engine::current_ = nullptr;
std::uint64_t Engine::engineCount_ = 0;

Engine::Engine(EngineOptions options)
    : options_(options), screenWidth_(options.screenWidth), screenHeight_(options.screenHeight) {
    if (current_) throw std::logic_error("an engine exists already; destroy it before making another");
    // Negated so that NaN falls back to 1/60 s too, along with zero and negative steps.
    if (!(options_.frameStep > 0)) options_.frameStep = 1.0 / 60.0;
    current_ = this;
    id_ = ++engineCount_;
    startTime_ = options_.startTime.value_or(std::chrono::system_clock::now());
    lastRealTick_ = std::chrono::steady_clock::now();
    scheduler_ = std::make_unique<RoutineScheduler>(&now_);
    ownRoutines_ = std::make_unique<RoutineList>();
    sceneRoot_ = Element::Create("Scene");
    keptRoot_ = Element::Create("DontDestroyOnLoad");
}

// Both trees are destroyed while the scheduler and the registry still exist, because OnDestroy
// handlers may use them. current_ is cleared last, so instance() still answers in those handlers.
Engine::~Engine() {
    inTick_ = false;
    buildDepth_ = 0;
    heldAwake_.clear();
    // A destructor must not throw: failures of OnDestroy are only logged here.
    const bool rethrow = FailurePolicy::rethrow();
    FailurePolicy::SetRethrow(false);
    FailurePolicy::Call("shutting the engine down", [&] {
        destroyNow(*sceneRoot_);
        destroyNow(*keptRoot_);
    });
    FailurePolicy::SetRethrow(rethrow);
    ownRoutines_->stopAll();
    // Elements someone still holds outside the roots: their components outlive the engine, inert.
    for (Component* c : registry_) {
        if (!c) continue;
        c->routines_.stopAll();
        c->engine_ = nullptr;
        c->registrySlot_ = NoSlot;
        c->updateSlot_ = NoSlot;
        c->awakeHeld_ = false;
    }
    registry_.clear();
    updated_.clear();
    awaitingStart_.clear();
    invocations_.clear();
    destroyQueue_.clear();
    timedDestroys_.clear();
    ownRoutines_.reset();
    scheduler_.reset();
    current_ = nullptr;
}

Engine& Engine::instance() {
    if (!current_) throw std::logic_error("no engine exists");
    return *current_;
}

bool Engine::hasInstance() { return current_ != nullptr; }

// ---- frames ----

void Engine::Tick() {
    if (inTick_) {
        engine::Log::Error("Engine::tick called inside a frame; ignored");
        return;
    }
    inTick_ = true;
    // Runs also when an exception leaves the frame. Otherwise inTick_ would stay set and every
    // later Tick would be refused.
    struct Leave {
        Engine& e;
        ~Leave() {
            e.inTick_ = false;
            e.now_.inEndOfFrame = false;
        }
    } leave{*this};

    ++now_.frame;
    double step = options_.frameStep;
    if (options_.clock == EngineOptions::Clock::Real) {
        auto at = std::chrono::steady_clock::now();
        step = std::chrono::duration<double>(at - lastRealTick_).count();
        lastRealTick_ = at;
        now_.realTime += step;
    } else {
        now_.realTime = static_cast<double>(now_.frame) * step; // exact, however long the run
    }
    unscaledDeltaTime_ = static_cast<float>(step);
    // Only game time is capped: after a stall of 2 s, unscaledDeltaTime_ is 2 while deltaTime_ is
    // 1/3 at a time scale of 1.
    deltaTime_ = std::min(unscaledDeltaTime_, MaxGameStep) * timeScale_;
    now_.gameTime += deltaTime_;

    runServices();                       // 1
    input_.deliver(*this);               // 2
    runComponents();                     // 3
    scheduler_->resumeWaiting();         // 4
    runInvocations();
    now_.inEndOfFrame = true;            // 5
    scheduler_->resumeEndOfFrame();
    now_.inEndOfFrame = false;
    changeScene();                       // 6
    // Comes after the scene switch, so elements that a builder or an Awake asked to destroy still
    // go in this frame.
    runDestruction();                    // 7

    // Clean-up waits until here because the steps above walk their lists by index; closing holes
    // earlier would shift entries under a running loop.
    scheduler_->sweep();
    sweepRegistry();
    std::erase_if(invocations_, [](const auto& i) { return i->cancelled; });
    inTick_ = false;
    // A Quit made during the frame has only set the flag; its handlers run now that the frame is
    // complete.
    if (quitRequested_ && !quitSent_) sendQuit();
}

// A front end may return without anyone having called Quit; the components still get their
// OnApplicationQuit, once.
int Engine::Run(FrontEnd& frontEnd) {
    int status = frontEnd.Run(*this);
    if (!quitSent_) {
        quitRequested_ = true;
        sendQuit();
    }
    return status;
}

void Engine::Advance(double seconds) {
    if (!(seconds > 0)) return;
    // The allowance keeps rounding from adding a frame. With a step of 0.25 s, Advance(1) from
    // time 0 aims at 0.999999 and stops after the fourth frame.
    const double target = now_.realTime + seconds - Allowance;
    const auto pace = std::chrono::duration<double>(options_.frameStep);
    while (now_.realTime < target && !quitRequested_) {
        Tick();
        // Only the real clock needs the wait; otherwise time moves by a set step per frame and the
        // frames run back to back.
        if (options_.clock == EngineOptions::Clock::Real) std::this_thread::sleep_for(pace);
    }
}

void Engine::AddFrameService(std::function<void()> service) {
    if (service) services_.push_back(std::move(service));
}

void Engine::runServices() {
    for (std::size_t i = 0, n = services_.size(); i < n; ++i)
        FailurePolicy::Call("a frame service", services_[i]);
}

void Engine::runComponents() {
    runStarts();
    // Components added by an Update land beyond count and wait for the next frame. Those added by
    // a Start are within it, but started_ is still false, so they are passed over.
    const std::size_t count = updated_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updated_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) FailurePolicy::Call("Update", [c] { c->Update(); });
    }
}

void Engine::runStarts() {
    if (awaitingStart_.empty()) return;
    const std::size_t count = awaitingStart_.size(); // components added by a Start wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = awaitingStart_[i];
        if (c && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
            // Set before the call, so a Start that fails is not tried again.
            c->started_ = true;
            FailurePolicy::Call("Start", [c] { c->Start(); });
        }
    }
    // Components that are disabled or inactive stay in the list and are looked at again each frame
    // until they can start.
    std::erase_if(awaitingStart_, [](Component* c) { return !c || c->started_; });
}

void Engine::runInvocations() {
    const std::size_t count = invocations_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Invocation* inv = invocations_[i].get();
        // The frame test keeps a timer from firing in the frame that set it: with a delay of 0,
        // one set during frame 10 fires in frame 11.
        if (inv->cancelled || inv->frame >= now_.frame || now_.gameTime + Allowance < inv->due) continue;
        if (inv->rate > 0) {
            // Counting from the due time rather than from now avoids drift: due at 1.0 with rate
            // 0.5 and fired at 1.01, it is next due at 1.5.
            inv->due += inv->rate;
            // Missed repeats are dropped, not caught up: due at 1.0 with rate 0.1 and game time
            // 1.3, the next call is due at 1.4 instead of 1.1.
            if (inv->due < now_.gameTime) inv->due = now_.gameTime + inv->rate; // at most once a frame
        } else {
            // Marked before the call, so invoking() no longer counts this timer while its function
            // runs.
            inv->cancelled = true;
        }
        auto fn = inv->fn; // the call may cancel and sweep nothing, but keep it whole regardless
        FailurePolicy::Call("an Invoke", fn);
    }
}

// Negative values and NaN become 0, which stops game time, and the timers with it, while real time
// runs on.
void Engine::SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

// With the real clock and no set start this is the system's time. Otherwise it is the start plus
// elapsed real time: a start of 12:00:00 and 90 s give 12:01:30.
std::chrono::system_clock::time_point Engine::now() const {
    if (options_.clock == EngineOptions::Clock::Real && !options_.startTime) return std::chrono::system_clock::now();
    return startTime_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(now_.realTime));
}

// ---- components ----

void Engine::registerComponent(Component& component) {
    component.engine_ = this;
    component.registrySlot_ = registry_.size();
    registry_.push_back(&component);
    ++liveComponents_;
    if (component.receivesUpdates_) {
        component.updateSlot_ = updated_.size();
        updated_.push_back(&component);
        awaitingStart_.push_back(&component);
    }
}

void Engine::unregisterComponent(Component& component) {
    // A component that outlived an earlier engine has no engine_, and its slots mean nothing here.
    if (component.engine_ != this) return;
    cancelInvocations(component);
    if (component.awakeHeld_) {
        std::erase(heldAwake_, &component);
        // endBuild walks a list it has moved out of heldAwake_, where the erase above cannot
        // reach; there this flag is what releases the component.
        component.awakeHeld_ = false;
    }
    if (component.registrySlot_ < registry_.size() && registry_[component.registrySlot_] == &component) {
        // Blanked rather than erased, so a loop over the registry by index neither skips nor
        // repeats a neighbour.
        registry_[component.registrySlot_] = nullptr;
        ++registryHoles_;
        --liveComponents_;
    }
    component.registrySlot_ = NoSlot;
    if (component.receivesUpdates_) {
        if (component.updateSlot_ < updated_.size() && updated_[component.updateSlot_] == &component) {
            updated_[component.updateSlot_] = nullptr;
            ++updatedHoles_;
        }
        component.updateSlot_ = NoSlot;
        // No slot is kept for this list, so it is searched by value; runStarts drops the nulls.
        if (!component.started_) std::replace(awaitingStart_.begin(), awaitingStart_.end(), &component, static_cast<Component*>(nullptr));
    }
}

// Packs the live entries to the front in their old order and rewrites their slots: A, null, B
// becomes A, B, and B's slot goes from 2 to 1. It must not run while either list is being walked.
void Engine::sweepRegistry() {
    if (registryHoles_ == 0 && updatedHoles_ == 0) return;
    std::size_t out = 0;
    for (Component* c : registry_) {
        if (!c) continue;
        c->registrySlot_ = out;
        registry_[out++] = c;
    }
    registry_.resize(out);
    registryHoles_ = 0;
    if (updatedHoles_ == 0) return;
    out = 0;
    for (Component* c : updated_) {
        if (!c) continue;
        c->updateSlot_ = out;
        updated_[out++] = c;
    }
    updated_.resize(out);
    updatedHoles_ = 0;
}

void Engine::holdAwake(Component& component) {
    component.awakeHeld_ = true;
    heldAwake_.push_back(&component);
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) { ++engine_.buildDepth_; }

// Scopes nest: a prefab instantiated by a scene builder brings the depth to 2, and only the return
// to 0 wakes the held components, when the whole tree stands.
Engine::BuildScope::~BuildScope() {
    if (--engine_.buildDepth_ == 0) engine_.endBuild();
}

void Engine::endBuild() {
    while (!heldAwake_.empty()) {
        // An Awake may start a build of its own and hold more components. Working on a moved-out
        // list keeps that from disturbing this loop, and the outer loop repeats until nothing is
        // held.
        auto held = std::move(heldAwake_);
        heldAwake_.clear();
        for (std::size_t i = 0; i < held.size(); ++i) {
            Component* c = held[i];
            if (!c->awakeHeld_) continue; // released meanwhile (destroyed)
            c->awakeHeld_ = false;
            // Components on an inactive element leave the list without waking; their Awake comes
            // when the element first becomes active.
            if (!c->destroyed_ && !c->awoken_ && c->element().activeInHierarchy()) c->wake();
        }
    }
}

// The due time is in game time, so a time scale of 0 holds the timer back. A negative delay counts
// as 0.
void Engine::addInvocation(Component& owner, std::function<void()> fn, float delay, float rate) {
    if (!fn) return;
    invocations_.push_back(std::make_unique<Invocation>(
        Invocation{&owner, std::move(fn), now_.gameTime + std::max(0.0f, delay), rate, now_.frame}));
}

// Only marks the timers, because a callback may call this while runInvocations is walking the
// list; Tick erases them at its end.
void Engine::cancelInvocations(const Component& owner) {
    for (auto& inv : invocations_)
        if (inv->owner == &owner) inv->cancelled = true;
}

bool Engine::invoking(const Component& owner) const {
    return std::any_of(invocations_.begin(), invocations_.end(),
                       [&](const auto& inv) { return inv->owner == &owner && !inv->cancelled; });
}

// These routines belong to the engine and not to a component, so a scene switch does not stop
// them.
RoutineHandle Engine::StartCoroutine(Routine routine) { return ownRoutines_->start(*scheduler_, std::move(routine)); }

std::size_t Engine::liveRoutineCount() const { return scheduler_->liveCount(); }

// ---- objects ----

void Engine::Destroy(Element& element, float delay) {
    if (element.destroyed_) return;
    if (&element == sceneRoot_.get() || &element == keptRoot_.get()) {
        engine::Log::Error("Destroy: a root cannot be destroyed");
        return;
    }
    if (delay > 0) {
        // destroyQueued_ stays unset here, so a plain Destroy can still take the element sooner.
        // The entry then finds it gone or already destroyed and does nothing.
        timedDestroys_.push_back({element.weak_from_this(), now_.gameTime + delay});
        return;
    }
    if (element.destroyQueued_) return; // by identity: once however often it is asked
    element.destroyQueued_ = true;
    destroyQueue_.push_back(element.shared_from_this());
}

void Engine::Destroy(const std::shared_ptr<Element>& element, float delay) {
    if (element) Destroy(*element, delay);
}

std::shared_ptr<Element> Engine::Instantiate(const Prefab& prefab, Element* parent) {
    if (!prefab) return nullptr;
    // Opened before the prefab runs, so no Awake sees the new element before it is placed under
    // its parent.
    BuildScope scope(*this);
    std::shared_ptr<Element> made;
    FailurePolicy::Call("a prefab", [&] { made = prefab(); });
    // With false the element keeps its local placement, which now counts from the new parent.
    if (made) made->SetParent(parent ? parent : sceneRoot_.get(), false);
    return made; // Awake of its components runs as the scope ends
}

std::shared_ptr<Element> Engine::CreateElement(std::string name, Element* parent) {
    return Element::Create(std::move(name), parent ? parent : sceneRoot_.get());
}

// Keeps the whole branch, not just this element: for c in Scene/a/b/c, the climb stops at a, and a
// moves with all it holds. A parentless element becomes the top itself.
void Engine::DontDestroyOnLoad(Element& element) {
    if (element.destroyed_) return;
    Element* top = &element;
    while (top->parent_ && top->parent_ != sceneRoot_.get() && top->parent_ != keptRoot_.get()) top = top->parent_;
    if (top == sceneRoot_.get() || top == keptRoot_.get() || top->parent_ == keptRoot_.get()) return;
    top->SetParent(keptRoot_.get(), true);
}

namespace {

// Depth-first, a parent before its children. An inactive element hides everything below it, and
// `from` itself is not tested.
Element* findFirst(const Element& from, const std::function<bool(const Element&)>& match) {
    for (int i = 0; i < from.childCount(); ++i) {
        Element* c = from.child(i);
        if (!c->activeInHierarchy()) continue;
        if (match(*c)) return c;
        if (Element* found = findFirst(*c, match)) return found;
    }
    return nullptr;
}

} // namespace

Element* Engine::FindWithTag(std::string_view tag) const {
    for (Element* root : roots())
        if (Element* e = findFirst(*root, [&](const Element& x) { return x.tag == tag; })) return e;
    return nullptr;
}

Element* Engine::FindByName(std::string_view name) const {
    for (Element* root : roots())
        if (Element* e = findFirst(*root, [&](const Element& x) { return x.name == name; })) return e;
    return nullptr;
}

void Engine::runDestruction() {
    double t = now_.gameTime + Allowance;
    for (auto& timed : timedDestroys_) {
        if (timed.due > t) continue;
        if (auto e = timed.element.lock()) Destroy(*e);
        // Emptied so that the erase below drops this entry together with those whose element has
        // already gone.
        timed.element.reset();
    }
    std::erase_if(timedDestroys_, [](const TimedDestroy& d) { return d.element.expired(); });
    for (int pass = 0; pass < DestroyPasses && !destroyQueue_.empty(); ++pass) {
        // OnDestroy handlers may queue more while the batch runs; those go in the next pass. What
        // is left after the last pass stays queued for the next frame.
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& e : batch) destroyNow(*e);
    }
}

void Engine::destroyNow(Element& element) {
    if (element.destroyed_) return;
    // Detaching drops the parent's share, which may be the last one; this keeps the element alive
    // to the end of the function.
    auto keep = element.shared_from_this();
    std::vector<std::shared_ptr<Element>> subtree;
    struct Collect {
        static void Run(Element& e, std::vector<std::shared_ptr<Element>>& out) {
            out.push_back(e.shared_from_this());
            for (auto& c : e.children_) Run(*c, out);
        }
    };
    Collect::Run(element, subtree);

    // Every OnDisable in the subtree comes before the first OnDestroy. The list is a snapshot that
    // owns its elements, so handlers may change the tree without upsetting the walk.
    for (auto& e : subtree)
        for (std::size_t i = 0; i < e->components_.size(); ++i) {
            Component& c = *e->components_[i];
            if (c.enableSent_) {
                // Cleared first, so that OnDisable is not sent twice.
                c.enableSent_ = false;
                FailurePolicy::Call("OnDisable", [&] { c.OnDisable(); });
            }
        }
    for (auto& e : subtree)
        for (std::size_t i = 0; i < e->components_.size(); ++i) {
            Component& c = *e->components_[i];
            if (c.destroyed_) continue;
            c.destroyed_ = true; // no routine or timer may start from OnDestroy
            c.routines_.stopAll();
            cancelInvocations(c);
            if (c.awoken_) FailurePolicy::Call("OnDestroy", [&] { c.OnDestroy(); });
            c.routines_.stopAll();
            unregisterComponent(c);
        }
    // Detached only after the handlers have run, so OnDestroy can still reach the parent and the
    // tree around it.
    element.detachFromParent();
    element.markDestroyed();
}

// ---- scenes ----

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& [n, b] : scenes_)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    scenes_.emplace_back(std::move(name), std::move(builder));
}

bool Engine::HasScene(std::string_view name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.first == name; });
}

// Only notes the request; the switch comes late in a frame. One load can be pending, so the last
// call wins.
void Engine::LoadScene(std::string name) {
    if (!HasScene(name)) {
        engine::Log::Error("LoadScene: no scene named '" + name + "'");
        return;
    }
    if (pendingScene_ && pendingScene_->operation) { // superseded: done, without its switch
        pendingScene_->operation->progress_ = 1;
        pendingScene_->operation->done_ = true;
    }
    pendingScene_ = std::make_unique<PendingScene>(PendingScene{std::move(name), nullptr});
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string name) {
    auto operation = std::make_shared<AsyncOperation>(name);
    // An unknown name gives an operation that is already done, so a routine awaiting it goes on
    // instead of waiting forever.
    if (!HasScene(name)) {
        engine::Log::Error("LoadSceneAsync: no scene named '" + name + "'");
        operation->progress_ = 1;
        operation->done_ = true;
        return operation;
    }
    if (pendingScene_ && pendingScene_->operation) {
        pendingScene_->operation->progress_ = 1;
        pendingScene_->operation->done_ = true;
    }
    pendingScene_ = std::make_unique<PendingScene>(PendingScene{std::move(name), operation});
    return operation;
}

void Engine::changeScene() {
    if (!pendingScene_) return;
    if (auto& op = pendingScene_->operation) {
        ++op->framesLoading_;
        // The first two frames show 0.3 and 0.6. The third sets 0.9 and switches in the same call,
        // unless allowSceneActivation is false.
        op->progress_ = std::min(0.9f, 0.3f * static_cast<float>(op->framesLoading_));
        if (op->framesLoading_ < AsyncLoadFrames || !op->allowSceneActivation) return;
    }
    // Taken out before the switch, so a load requested by the new scene's builder or an Awake is
    // kept for the next frame instead of being overwritten.
    auto pending = std::move(pendingScene_);
    switchScene(pending->name);
    if (pending->operation) {
        pending->operation->progress_ = 1;
        pending->operation->done_ = true;
    }
}

void Engine::switchScene(const std::string& name) {
    // The old scene's elements go now, with OnDestroy; kept ones stay below the kept root.
    std::vector<std::shared_ptr<Element>> old(sceneRoot_->children_.begin(), sceneRoot_->children_.end());
    for (auto& e : old) destroyNow(*e);
    activeScene_ = name;
    ++sceneLoads_;
    sceneRoot_->name = name;
    // Listeners run between the scenes: the old elements are destroyed, the name is already the
    // new one, and nothing has been built yet.
    FailurePolicy::Call("activeSceneChanged", [&] { activeSceneChanged.Invoke(name); });
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.first == name; });
    if (it == scenes_.end() || !it->second) return;
    auto builder = it->second; // a builder may register scenes
    // The new components awake as this scope closes, which is before changeScene marks the
    // operation done.
    BuildScope scope(*this);
    FailurePolicy::Call("building the scene " + name, [&] { builder(*this, *sceneRoot_); });
}

// ---- application ----

void Engine::Quit() {
    quitRequested_ = true;
    if (!inTick_) sendQuit();
}

void Engine::sendQuit() {
    if (quitSent_) return;
    // Set before the handlers run, so a Quit called from one of them does not start a second
    // round.
    quitSent_ = true;
    for (std::size_t i = 0, n = registry_.size(); i < n; ++i) {
        Component* c = registry_[i];
        if (c && c->awoken_ && !c->destroyed_) FailurePolicy::Call("OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

// Records the state and tells the components, again even if it has not changed. Tick does not look
// at paused_, so frames go on for as long as it is called.
void Engine::SetApplicationPause(bool paused) {
    paused_ = paused;
    for (std::size_t i = 0, n = registry_.size(); i < n; ++i) {
        Component* c = registry_[i];
        if (c && c->awoken_ && !c->destroyed_)
            FailurePolicy::Call("OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

// Each side is checked by itself: 0 x 720 changes the height and keeps the width.
void Engine::SetScreenSize(int width, int height) {
    if (width > 0) screenWidth_ = width;
    if (height > 0) screenHeight_ = height;
}

} // namespace engine
