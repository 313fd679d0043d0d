#include "platform/engine/Modal.h"

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"

namespace engine {
namespace {

void walk(const Element& e, const Element*& top) {
    if (!e.activeSelf() || e.destroyed()) return;
    if (auto* modal = e.GetComponent<Modal>(); modal && modal->enabled()) top = &e;
    for (int i = 0, n = e.childCount(); i < n; ++i)
        if (const Element* c = e.child(i)) walk(*c, top);
}

} // namespace

Element* Modal::Top(const Engine& engine) {
    const Element* top = nullptr;
    for (Element* root : engine.roots())
        if (root) walk(*root, top);
    return const_cast<Element*>(top);
}

bool Modal::Inside(const Element& element, const Element* layer) {
    if (!layer) return true;
    for (const Element* e = &element; e; e = e->parent())
        if (e == layer) return true;
    return false;
}

bool Modal::Reaches(const Engine& engine, const Element& element) { return Inside(element, Top(engine)); }

} // namespace engine
