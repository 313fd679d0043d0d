#pragma once
// Behaviour attached to an element. The engine calls, in this order:
//   Awake      once, when added to an active element (or when its element first becomes active)
//   OnEnable   after Awake and whenever it or its element becomes active again
//   Start      once, before its first Update (the frame after it was added)
//   Update     every frame while enabled and active in the hierarchy
//   OnDisable  when disabled, deactivated or destroyed
//   OnDestroy  once, at the end of the frame Engine::Destroy was called (only if it awoke)
// and, to every awoken component, OnApplicationPause(bool) and OnApplicationQuit().
//
// Text, Image and Button hold only what is drawn and take no part in Start/Update.
//
// Routines started here belong to this component and stop when its element is deactivated or
// destroyed (disabling the component alone does not stop them). Invoke timers keep running on
// a deactivated element and stop when it is destroyed or with CancelInvoke.
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineList.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class Element;
class Engine;

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    Element& element() const { return *element_; }        // the element this is attached to
    std::shared_ptr<Element> elementPtr() const;          // to keep the element alive
    static Engine& engine();                              // the running engine (Engine::instance())

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);                        // calls OnEnable / OnDisable as needed
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    RoutineHandle StartCoroutine(Routine routine);        // runs it now up to its first wait
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    std::size_t routineCount() const { return routines_.size(); } // routines still running

    void Invoke(std::function<void()> fn, float delay);                        // once, after delay s of game time
    void InvokeRepeating(std::function<void()> fn, float delay, float rate);   // after delay, then every rate s
    void CancelInvoke();
    bool IsInvoking() const;

protected:
    Component() = default;
    // For components that only hold state for drawing (Text, Image, Button): the engine then
    // leaves them out of the Start and Update walk, which keeps a frame cheap. Constructor only.
    void SkipFrameUpdates() { receivesUpdates_ = false; }

private:
    friend class Element;
    friend class Engine;

    void wake(); // Awake, then OnEnable when enabled and active

    Element* element_ = nullptr;
    Engine* engine_ = nullptr;          // the engine it is registered with
    std::size_t registrySlot_ = 0;
    std::size_t updateSlot_ = 0;
    bool receivesUpdates_ = true;
    bool enabled_ = true;
    bool awoken_ = false;
    bool awakeHeld_ = false;            // added during a build: Awake waits for the build's end
    bool started_ = false;
    bool enableSent_ = false;           // OnEnable sent and no OnDisable since
    bool destroyed_ = false;
    RoutineList routines_;
};

} // namespace engine
