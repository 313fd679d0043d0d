/*
 * Finds what lies under a canvas point by walking the tree in draw order and letting each later
 * hit replace the earlier one, so the top-most is left at the end. Both walks carry the placement
 * down from the root and hold hits to the top modal layer. A press is resolved in two steps: first
 * the top-most element, then a climb through its parents to a control. Lists have their own walk
 * because they are hit through their rows.
 */
#include "frontends/sdl/HitTester.h"

#include "frontends/sdl/Placement.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Modal.h"
#include "platform/engine/ScrollList.h"

namespace sdl {
namespace {

// A button's or field's interactable flag is not asked, so one that does not answer now still
// stops the press.
bool takesPresses(const engine::Element& e) {
    if (auto* image = e.GetComponent<engine::Image>(); image && image->enabled() && image->raycastTarget) return true;
    if (auto* button = e.GetComponent<engine::Button>(); button && button->enabled()) return true;
    if (auto* field = e.GetComponent<engine::InputField>(); field && field->enabled()) return true;
    return false;
}

// `layer`: the modal layer that holds the screen (nullptr: none); nothing outside it is hit.
void walk(const engine::Element& e, const Placement& at, float x, float y, const engine::Element* layer, const engine::Element*& top) {
    if (!e.activeSelf() || e.destroyed()) return;
    if (takesPresses(e) && at.contains(e, x, y) && engine::Modal::Inside(e, layer)) top = &e;
    // Children are tried even when the point missed the parent, since they may reach outside its
    // rectangle.
    for (int i = 0, n = e.childCount(); i < n; ++i)
        if (const engine::Element* c = e.child(i)) walk(*c, at.of(*c), x, y, layer, top);
}

void walkLists(const engine::Element& e, const Placement& at, float x, float y, const engine::Element* layer, engine::ScrollList*& top) {
    if (!e.activeSelf() || e.destroyed()) return;
    // Only direct children that are shown count, so a point in a gap between rows misses the list.
    // A nested list is visited later and wins over the outer one.
    if (auto* list = e.GetComponent<engine::ScrollList>(); list && list->enabled() && engine::Modal::Inside(e, layer))
        for (int i = 0, n = e.childCount(); i < n; ++i)
            if (const engine::Element* row = e.child(i); row && row->activeSelf() && at.of(*row).contains(*row, x, y)) top = list;
    for (int i = 0, n = e.childCount(); i < n; ++i)
        if (const engine::Element* c = e.child(i)) walkLists(*c, at.of(*c), x, y, layer, top);
}

} // namespace

engine::ScrollList* HitTester::scrollListAt(const engine::Engine& engine, float x, float y) {
    engine::ScrollList* top = nullptr;
    const engine::Element* layer = engine::Modal::Top(engine);
    for (engine::Element* root : engine.roots())
        if (root) walkLists(*root, Placement{}.of(*root), x, y, layer, top);
    return top;
}

engine::Element* HitTester::topmostAt(const engine::Engine& engine, float x, float y) {
    const engine::Element* top = nullptr;
    const engine::Element* layer = engine::Modal::Top(engine);
    for (engine::Element* root : engine.roots())
        if (root) walk(*root, Placement{}.of(*root), x, y, layer, top);
    return const_cast<engine::Element*>(top);
}

engine::Element* HitTester::controlAt(const engine::Engine& engine, float x, float y) {
    // A press on a picture inside a button climbs to the button; one on a panel with no control
    // above it runs out of parents and gives nullptr.
    for (engine::Element* e = topmostAt(engine, x, y); e; e = e->parent()) {
        if (e->GetComponent<engine::Button>() || e->GetComponent<engine::InputField>()) return e;
    }
    return nullptr;
}

} // namespace sdl
