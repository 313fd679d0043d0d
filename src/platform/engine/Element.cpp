/*
 * Builds the element tree and keeps transforms, active flags and components in step with it. A
 * parent owns its children through shared_ptr, and each child points back with a plain pointer.
 * World values are not stored but worked out from the parent chain on each request. A change of
 * activity or parent ends in refreshActive, which updates the flags of the subtree and then
 * notifies its components.
 */
#include "platform/engine/Element.h"

#include "platform/engine/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FailurePolicy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

struct WorldTransform {
    Vec3 position;
    Vec3 scale = Vec3::one();
    float eulerZ = 0;
};

// Turns counter-clockwise around z and leaves z as it is: (1,0,0) by 90 degrees gives about
// (0,1,0).
Vec3 rotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Recurses up to the root, so the cost grows with depth. The local position is scaled, then
// rotated, then moved by the parent's values: under a parent at (10,0,0) with scale 2 and 90
// degrees, local (3,0,0) becomes (6,0,0), then (0,6,0), then (10,6,0).
WorldTransform worldOf(const Element* e) {
    if (!e) return {};
    WorldTransform parent = worldOf(e->parent());
    WorldTransform w;
    w.position = parent.position + rotateZ(Vec3::Scale(e->localPosition, parent.scale), parent.eulerZ);
    w.scale = Vec3::Scale(parent.scale, e->localScale);
    w.eulerZ = parent.eulerZ + e->localEulerZ;
    return w;
}

// A scale of zero cannot be undone; 0 keeps infinities and NaN out of the local values.
float divided(float value, float by) { return by == 0 ? 0 : value / by; }

} // namespace

std::shared_ptr<Element> Element::Create(std::string name, Element* parent) {
    auto element = std::make_shared<Element>(Key{}, std::move(name));
    // SetParent calls shared_from_this, so it has to wait until a shared_ptr owns the element. If
    // the parent is refused, the element is still returned, without a parent.
    if (parent) element->SetParent(parent, false);
    return element;
}

Element::Element(Key, std::string elementName) : name(std::move(elementName)) {}

// Children held elsewhere can outlive this element, so their back pointers are cleared.
Element::~Element() {
    for (auto& c : children_)
        if (c->parent_ == this) c->parent_ = nullptr;
    // Components go with the element; an element dropped without Destroy gets no OnDestroy.
}

Vec3 Element::position() const { return worldOf(this).position; }

void Element::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    // Undoes worldOf in reverse order: subtract, rotate back, divide. With the parent at (10,0,0),
    // scale 2 and 90 degrees, world (10,6,0) gives (0,6,0), then (6,0,0), then local (3,0,0).
    WorldTransform p = worldOf(parent_);
    Vec3 d = rotateZ(world - p.position, -p.eulerZ);
    localPosition = {divided(d.x, p.scale.x), divided(d.y, p.scale.y), divided(d.z, p.scale.z)};
}

Vec3 Element::lossyScale() const { return worldOf(this).scale; }

float Element::eulerZ() const { return worldOf(this).eulerZ; }

Element* Element::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

std::shared_ptr<Element> Element::childPtr(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Element* Element::root() {
    Element* e = this;
    while (e->parent_) e = e->parent_;
    return e;
}

void Element::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Element::refreshActive(bool parentActive) {
    // Flags of the whole subtree first, then the calls: a handler sees a consistent tree.
    std::vector<std::shared_ptr<Element>> changed;
    struct Walk {
        static void run(Element& e, bool parentActive, std::vector<std::shared_ptr<Element>>& out) {
            bool now = e.activeSelf_ && parentActive && !e.destroyed_;
            if (now == e.activeInHierarchy_) return; // nothing below changes either
            e.activeInHierarchy_ = now;
            // The shared_ptr keeps the element alive even if an earlier handler removes it from
            // the tree.
            out.push_back(e.shared_from_this());
            for (auto& c : e.children_) run(*c, now, out);
        }
    };
    Walk::run(*this, parentActive, changed);
    for (auto& e : changed) {
        if (e->destroyed_) continue;
        // The flag is read again here because an earlier handler may have changed it. Repeated
        // notices do no harm, since enableSent_ blocks a second OnEnable or OnDisable.
        if (e->activeInHierarchy_) e->becameActive();
        else e->becameInactive();
    }
}

void Element::becameActive() {
    // Handlers may add components, so the loop uses an index and reads the size each time. The
    // reference c survives growth of the vector because the components are allocated separately.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!activeInHierarchy_ || destroyed_) return;
        // A held component gets its Awake at the end of the build instead.
        if (c.destroyed_ || c.awakeHeld_) continue;
        if (!c.awoken_) {
            c.wake();
        } else if (c.enabled_ && !c.enableSent_) {
            c.enableSent_ = true;
            FailurePolicy::Call("OnEnable", [&] { c.OnEnable(); });
        }
    }
}

void Element::becameInactive() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.enableSent_) {
            c.enableSent_ = false;
            FailurePolicy::Call("OnDisable", [&] { c.OnDisable(); });
        }
        // Done for disabled components too, since disabling alone leaves their routines running.
        c.routines_.stopAll();
    }
}

void Element::SetParent(Element* newParent, bool worldPositionStays) {
    if (destroyed_ || newParent == parent_) return;
    // Walking up from the new parent finds a cycle, including the case where the new parent is
    // this element.
    for (Element* p = newParent; p; p = p->parent_) {
        if (p == this) {
            engine::Log::Error("SetParent: '" + name + "' cannot go below itself");
            return;
        }
    }
    if (newParent && newParent->destroyed_) {
        engine::Log::Error("SetParent: '" + newParent->name + "' is destroyed");
        return;
    }
    WorldTransform before;
    if (worldPositionStays) before = worldOf(this);
    // The old parent may hold the only owning pointer; this one keeps the element alive between
    // detaching and attaching.
    auto self = shared_from_this();
    detachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(self);
    if (worldPositionStays) {
        // The world values from before the move are expressed relative to the new parent: world 90
        // degrees under a parent at 30 becomes local 60. Without a new parent, the world values
        // become the local ones.
        WorldTransform p = worldOf(parent_);
        localEulerZ = before.eulerZ - p.eulerZ;
        localScale = {divided(before.scale.x, p.scale.x), divided(before.scale.y, p.scale.y), divided(before.scale.z, p.scale.z)};
        SetPosition(before.position);
    }
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// If the parent was the last owner, the element is deleted on return, so a caller that goes on
// using it must hold its own shared_ptr.
void Element::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    parent_ = nullptr;
    if (it != siblings.end()) {
        auto self = std::move(*it); // keep this alive until the erase is done
        siblings.erase(it);
    }
}

void Element::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() - 1 : 0); }

void Element::SetAsFirstSibling() { SetSiblingIndex(0); }

void Element::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int from = siblingIndex();
    // Out-of-range indexes go to the nearest end. The index is the final position, counted after
    // removal: moving A to 2 in A B C D gives B C A D.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    auto self = siblings[static_cast<std::size_t>(from)];
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

int Element::siblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

// Descends one level of direct children per name and takes the first match without backtracking.
// Empty parts are skipped, so "a//b" equals "a/b"; a path without names gives null.
Element* Element::Find(std::string_view path) const {
    const Element* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Element* next = nullptr;
        for (auto& c : at->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Element*>(at);
}

// Searches depth first, so a match far below the first child wins over a later direct child.
Element* Element::FindDeep(std::string_view wanted) const {
    for (auto& c : children_) {
        if (c->name == wanted) return c.get();
        if (auto* found = c->FindDeep(wanted)) return found;
    }
    return nullptr;
}

// Leaves the ancestor out and this element in: for b under a under top, PathFrom(top) is "a/b".
// With null or an element not above this one, the path starts at the root.
std::string Element::PathFrom(const Element* ancestor) const {
    std::vector<const std::string*> names;
    for (const Element* e = this; e && e != ancestor; e = e->parent_) names.push_back(&e->name);
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

void Element::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The element must be set before wake, because wake and the handlers use it.
    c.element_ = this;
    components_.push_back(std::move(component));
    // The component is still stored, so references to it stay valid, but it is neither registered
    // nor woken.
    if (destroyed_) {
        c.destroyed_ = true;
        engine::Log::Error("AddComponent on the destroyed element '" + name + "'");
        return;
    }
    if (Engine::hasInstance()) {
        Engine& engine = Engine::instance();
        // Registration comes before waking, so the component is already known to the engine when
        // Awake runs.
        engine.registerComponent(c);
        if (engine.building()) {
            engine.holdAwake(c);
            return;
        }
    }
    if (activeInHierarchy_) c.wake();
}

// Only sets flags for the whole subtree and calls no handlers. Activation loops still running
// further up the stack see destroyed_ and stop.
void Element::markDestroyed() {
    destroyed_ = true;
    activeInHierarchy_ = false;
    for (auto& c : components_) c->destroyed_ = true;
    for (auto& c : children_) c->markDestroyed();
}

} // namespace engine
