/*
 * Moves the keyboard's focus among the controls that a press could reach at this moment. Each
 * request collects the candidates afresh from the tree and drops those off screen or covered;
 * moving and focusing then work on them in reading order. Only the weak reference focused_ lasts
 * between calls, so current() tests it again before handing it out: the control may have been
 * hidden, covered or destroyed meanwhile. HitTester decides what is reachable, which keeps
 * keyboard and pointer in agreement.
 */
#include "frontends/sdl/KeyboardFocus.h"

#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/HitTester.h"
#include "frontends/sdl/Placement.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Modal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sdl {
namespace {

// Stricter than the hit test, which also stops at controls that do not respond: the focus goes
// only to those that would act on a press now.
bool answers(const engine::Element& e) {
    if (auto* b = e.GetComponent<engine::Button>(); b && b->pressable()) return true;
    if (auto* f = e.GetComponent<engine::InputField>(); f && f->interactable && f->isActiveAndEnabled()) return true;
    return false;
}

void collect(const engine::Element& e, const Placement& at, std::vector<KeyboardFocus::Target>& out) {
    if (!e.activeSelf() || e.destroyed()) return;
    // A mirrored element has a negative scale, hence the absolute values for its width and height.
    if (answers(e))
        out.push_back({const_cast<engine::Element*>(&e), at.x, at.y, e.size.width * std::abs(at.scaleX), e.size.height * std::abs(at.scaleY)});
    for (int i = 0, n = e.childCount(); i < n; ++i)
        if (const engine::Element* c = e.child(i)) collect(*c, at.of(*c), out);
}

// Draw order, the top-most last; only controls a press at their centre would reach.
std::vector<KeyboardFocus::Target> reachable(const engine::Engine& engine) {
    std::vector<KeyboardFocus::Target> all;
    for (engine::Element* root : engine.roots())
        if (root) collect(*root, Placement{}.of(*root), all);
    const float halfW = static_cast<float>(engine.screenWidth()) / 2, halfH = static_cast<float>(engine.screenHeight()) / 2;
    // The visible area is centred on the reference canvas and may be larger. With a screen 2400
    // units wide, centres from x = -240 to 2160 are kept.
    const float cx = CanvasViewport::ReferenceWidth / 2, cy = CanvasViewport::ReferenceHeight / 2;
    std::erase_if(all, [&](const KeyboardFocus::Target& t) {
        if (std::abs(t.x - cx) > halfW || std::abs(t.y - cy) > halfH) return true;
        // A control under another one, or outside the modal layer, gets a different answer here
        // and is dropped. Each test walks the whole tree again.
        return HitTester::controlAt(engine, t.x, t.y) != t.element;
    });
    return all;
}

// The element's placement, walking down from its root.
Placement placementOf(const engine::Element& e) {
    // The chain is gathered from the element upwards but applied from the root down, because each
    // placement builds on its parent's.
    std::vector<const engine::Element*> chain;
    for (const engine::Element* p = &e; p; p = p->parent()) chain.push_back(p);
    Placement at{};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) at = at.of(**it);
    return at;
}

// Heights from 500 up to just under 540 all give row 13. Fixed rows, unlike a test for "less than
// 40 apart", give the sort a consistent order.
int rowOf(float y) { return static_cast<int>(std::lround(y / 40.0f)); }

} // namespace

std::vector<KeyboardFocus::Target> KeyboardFocus::Targets(const engine::Engine& engine) {
    auto targets = reachable(engine);
    std::stable_sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
        const int ra = rowOf(a.y), rb = rowOf(b.y);
        if (ra != rb) return ra > rb; // canvas y grows upwards
        return a.x < b.x;
    });
    return targets;
}

engine::Element* KeyboardFocus::Reachable(const engine::Engine& engine, std::string_view name) {
    const auto targets = reachable(engine);
    // Uses the unsorted list, still in draw order, so going backwards finds the top-most control
    // of that name.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->element->name == name) return it->element;
    return nullptr;
}

engine::Element* KeyboardFocus::current(const engine::Engine& engine) const {
    const auto focused = focused_.lock();
    if (!focused || focused->destroyed() || !focused->activeInHierarchy() || !answers(*focused)) return nullptr;
    const Placement at = placementOf(*focused);
    return HitTester::controlAt(engine, at.x, at.y) == focused.get() ? focused.get() : nullptr;
}

bool KeyboardFocus::focusOn(const engine::Engine& engine, const engine::Element* control, const engine::Element* within) {
    const auto targets = Targets(engine);
    const Target* chosen = nullptr;
    for (const Target& t : targets)
        if (t.element == control) chosen = &t;
    // When the wanted control is not reachable, the first one in reading order inside `within`
    // takes the focus. If there is none either, the old focus stays as it was.
    if (!chosen)
        for (const Target& t : targets)
            if (engine::Modal::Inside(*t.element, within)) {
                chosen = &t;
                break;
            }
    if (!chosen) return false;
    focused_ = chosen->element->weak_from_this();
    return true;
}

engine::Element* KeyboardFocus::move(const engine::Engine& engine, Move move) {
    const auto targets = Targets(engine);
    if (targets.empty()) {
        focused_.reset();
        return nullptr;
    }
    const auto focused = focused_.lock();
    const auto at = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.element == focused.get(); });
    const Target* chosen = nullptr;
    // A focus that is gone or no longer reachable matches no target: Previous then enters at the
    // last control, any other move at the first.
    if (at == targets.end()) {
        chosen = move == Move::Previous ? &targets.back() : &targets.front();
    } else if (move == Move::Next) {
        chosen = std::next(at) == targets.end() ? &targets.front() : &*std::next(at);
    } else if (move == Move::Previous) {
        chosen = at == targets.begin() ? &targets.back() : &*std::prev(at);
    } else {
        // The nearest control that way, a sideways step counting more than one straight ahead.
        float best = std::numeric_limits<float>::max();
        for (const Target& t : targets) {
            if (&t == &*at) continue;
            const float dx = t.x - at->x, dy = t.y - at->y;
            float ahead = 0, aside = 0;
            switch (move) {
            case Move::Left: ahead = -dx, aside = dy; break;
            case Move::Right: ahead = dx, aside = dy; break;
            case Move::Up: ahead = dy, aside = dx; break;
            default: ahead = -dy, aside = dx; break;
            }
            // Leaves out controls level with or behind the current one, so a move never goes
            // backwards.
            if (ahead < 1) continue;
            // Moving right, a control 100 ahead and 40 aside scores 200, so one 180 straight ahead
            // wins. On a tie the earlier in reading order is kept.
            const float score = ahead + 2.5f * std::abs(aside);
            if (score < best) {
                best = score;
                chosen = &t;
            }
        }
        if (!chosen) chosen = &*at; // nothing further that way: stay
    }
    // The weak reference does not keep the element alive.
    focused_ = chosen->element->weak_from_this();
    return chosen->element;
}

} // namespace sdl
