#pragma once
// A panel's animation controller: `Close` shrinks its target away and then hides it (calling
// `onClosed`), `Pulse` breathes the target's scale while it plays. Play starts it, Stop ends it
// and puts the scale back.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

#include <functional>

namespace engine {
class Element;
}

class PanelAnimator : public engine::Component {
public:
    enum class Clip { Close, Pulse };

    // Scene data
    Clip clip = Clip::Close;
    engine::Element* target = nullptr;   // what is scaled; its own element when empty
    float seconds = 0.3f;                // Close: how long the shrink takes; Pulse: one breath
    std::function<void()> onClosed;      // Close: run once the target is shrunk away

    void Play();
    void Stop();
    bool playing() const { return playing_; }

private:
    engine::Routine run();
    engine::Element& scaled() const;

    engine::RoutineHandle routine_;
    bool playing_ = false;
};
