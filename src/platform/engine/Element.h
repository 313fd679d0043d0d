#pragma once
// A node of the screen tree: a named rectangle with a position, scale and z-rotation relative
// to its parent, ordered children, an active switch and components. Canvas units of a
// 1920 x 1080 reference surface, origin bottom-left, y up; an element's position is its centre.
//
// Elements are shared-owned: a parent holds its children, and anyone may hold a
// std::shared_ptr to keep one. Engine::Destroy detaches an element at the end of the frame and
// makes it inert (inactive, no components found), so a routine still holding it touches a
// detached node harmlessly. Component pointers stay valid while their element object lives.
#include "platform/engine/Component.h"
#include "platform/engine/Size.h"
#include "platform/engine/Vec3.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Element : public std::enable_shared_from_this<Element> {
    struct Key {};

public:
    // A new element, active, under parent when given (else parentless until SetParent).
    static std::shared_ptr<Element> Create(std::string name = "Element", Element* parent = nullptr);
    static std::shared_ptr<Element> Create(std::string name, const std::shared_ptr<Element>& parent) { return Create(std::move(name), parent.get()); }
    Element(Key, std::string name);
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    std::string name;
    std::string tag = "Untagged";       // e.g. "Canvas"; found by Engine::FindWithTag
    Vec3 localPosition;                 // centre, relative to the parent
    Vec3 localScale = Vec3::one();
    float localEulerZ = 0;              // rotation about z, degrees, counter-clockwise
    Size size;                          // the rectangle, before scaling
    bool drawnOver = false;             // drawn on purpose over its neighbours (a badge, a toast): no layout fault

    // World placement, through every parent's position, scale and z-rotation.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;            // world scale
    float eulerZ() const;               // world z-rotation, degrees

    bool activeSelf() const { return activeSelf_; }
    void SetActive(bool active);
    bool activeInHierarchy() const { return activeInHierarchy_; } // this and every parent active, not destroyed
    bool destroyed() const { return destroyed_; }

    Element* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Element* child(int index) const;                   // nullptr when out of range
    std::shared_ptr<Element> childPtr(int index) const;
    void SetParent(Element* parent, bool worldPositionStays = true); // nullptr: parentless
    void SetParent(const std::shared_ptr<Element>& parent, bool worldPositionStays = true) { SetParent(parent.get(), worldPositionStays); }
    void SetAsLastSibling();                           // drawn on top of its siblings
    void SetAsFirstSibling();
    void SetSiblingIndex(int index);                   // clamped to the sibling range
    int siblingIndex() const;                          // 0 without a parent
    Element* root();                                   // the top-most ancestor (itself when parentless)

    Element* Find(std::string_view path) const;        // "a/b/c" below this element, inactive ones too
    Element* FindDeep(std::string_view name) const;    // first descendant so named, depth-first
    std::string PathFrom(const Element* ancestor) const; // names below ancestor joined by "/"

    std::shared_ptr<Element> shared() { return shared_from_this(); }
    std::shared_ptr<const Element> shared() const { return shared_from_this(); }

    // Adds a component; its Awake runs now when the element is active in the hierarchy (at the
    // end of a scene build or Instantiate when added during one), else when it first becomes active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {                          // first component of type T; nullptr if none
        if (destroyed_) return nullptr;
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const { // this element first, then depth-first
        if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return nullptr;
        if (auto* p = GetComponent<T>()) return p;
        for (auto& c : children_)
            if (auto* p = c->template GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    std::size_t componentCount() const { return destroyed_ ? 0 : components_.size(); }
    Component* component(std::size_t index) const { return index < componentCount() ? components_[index].get() : nullptr; }

private:
    friend class Engine;
    friend class Component;

    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return;
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        for (auto& c : children_) c->template collect<T>(out, includeInactive);
    }

    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);             // recompute activeInHierarchy below here
    void becameActive();
    void becameInactive();
    void detachFromParent();
    void markDestroyed();                              // inert, recursively

    Element* parent_ = nullptr;
    std::vector<std::shared_ptr<Element>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
};

} // namespace engine
