#pragma once

#include "engine/core/Lifetime.h"
#include "engine/scene/Component.h"
#include "engine/scene/IncludeInactive.h"
#include "engine/scene/Object.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class RectTransform;
class Scene;
class World;

// An object of the scene: a name, an active flag, a place in the hierarchy (a parent and
// ordered children), a RectTransform (always its first component) and other components.
// A scene owns its root objects and an object owns its children and components; everything
// else refers to them through Ref<T>. An object that belongs to no scene is a template (the
// objects of a loaded prefab): it is never active and runs no hooks; Instantiate copies it.
// Main thread only.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new object in the current loop's world: a child of `parent` (kept at its local
    // placement), or a root of the active scene. Its hooks run as components are added.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    // Activating runs Awake (the first time) and OnEnable on the subtree that becomes active,
    // parents before children; deactivating runs OnDisable likewise.
    void SetActive(bool active);

    RectTransform& Transform() const { return *m_Transform; }
    World& GetWorld() const { return *m_World; }
    Lifetime& GetLifetime() { return m_Lifetime; }
    bool IsDestroyed() const { return m_Destroyed; }
    bool IsTemplate() const;
    // The scene of its root, or null for a template (or a destroyed object).
    Scene* GetScene() const;

    GameObject* Parent() const { return m_Parent; }
    std::size_t ChildCount() const { return m_Children.size(); }
    GameObject* Child(std::size_t index) const { return m_Children.at(index).get(); }
    // A descendant by a path of names relative to this object ("Content/Icon"); "" is itself.
    GameObject* FindChild(std::string_view path) const;
    // Names from its root down to it, joined by "/".
    std::string Path() const;
    bool IsDescendantOf(const GameObject& ancestor) const;

    template <class T, class... A>
    requires std::derived_from<T, Component> T* AddComponent(A&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    std::size_t ComponentCount() const { return m_Components.size(); }
    Component* ComponentAt(std::size_t index) const { return m_Components.at(index).get(); }

    // The first component that is a T (a component type or an interface), or null.
    template <class T> T* GetComponent() const {
        const std::vector<Match>& matches = MatchesOf<T>();
        return matches.empty() ? nullptr : static_cast<T*>(matches.front().as);
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const Match& match : MatchesOf<T>())
            found.push_back(static_cast<T*>(match.as));
        return found;
    }
    // Calls visit(component, asT) for each component that is a T, in order, while `visit`
    // returns true (a component that `visit` adds is visited too, after the others).
    template <class T, class Visit> void ForEachComponentOf(Visit visit) const {
        for (std::size_t i = 0;; ++i) {
            // Asked again each time: what `visit` adds forgets the remembered list.
            const std::vector<Match>& matches = MatchesOf<T>();
            if (i >= matches.size())
                return;
            const Match match = matches[i];
            if (!visit(*match.component, *static_cast<T*>(match.as)))
                return;
        }
    }
    // Whether a component that is a T is enabled and active.
    template <class T> bool HasLiveComponent() const {
        for (const Match& match : MatchesOf<T>())
            if (match.component->IsActiveAndEnabled())
                return true;
        return false;
    }

    // Depth first, this object first.
    template <class T> T* GetComponentInChildren(IncludeInactive inactive = IncludeInactive::No) const {
        if (inactive == IncludeInactive::Yes || m_ActiveInHierarchy)
            if (T* match = GetComponent<T>())
                return match;
        for (const auto& child : m_Children)
            if (T* match = child->GetComponentInChildren<T>(inactive))
                return match;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(IncludeInactive inactive = IncludeInactive::No) const {
        std::vector<T*> found;
        CollectInChildren(found, inactive);
        return found;
    }
    // This object first, then up through its parents.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* at = this; at; at = at->m_Parent)
            if (T* match = at->GetComponent<T>())
                return match;
        return nullptr;
    }

    // Tells every component of this object that an animation reached an event.
    void SendAnimationEvent(const std::string& function, const std::string& parameter) const;

private:
    friend class World;
    friend class RectTransform;
    friend class Scene;
    friend class ObjectCloner;

    GameObject(World& world, std::string name);

    // Lookups by type are asked every frame by layout, drawing and pointer events; a failed
    // dynamic_cast compares type names, so each object remembers what it found per type
    // (components only come and go with their object, or are added, which forgets it all).
    struct Match {
        Component* component;
        void* as; // the component as the looked-up type
    };
    struct Lookup {
        const void* type;
        std::vector<Match> matches;
    };
    template <class T> static constexpr char TypeTag = 0;
    template <class T> const std::vector<Match>& MatchesOf() const {
        for (const Lookup& lookup : m_Lookups)
            if (lookup.type == &TypeTag<T>)
                return lookup.matches;
        Lookup made{&TypeTag<T>, {}};
        for (const auto& component : m_Components)
            if (T* match = dynamic_cast<T*>(component.get()))
                made.matches.push_back({component.get(), match});
        m_Lookups.push_back(std::move(made));
        return m_Lookups.back().matches;
    }

    template <class T> void CollectInChildren(std::vector<T*>& found, IncludeInactive inactive) const {
        if (inactive == IncludeInactive::Yes || m_ActiveInHierarchy)
            for (T* match : GetComponents<T>())
                found.push_back(match);
        for (const auto& child : m_Children)
            child->CollectInChildren(found, inactive);
    }

    // Recomputes ActiveInHierarchy from the parent (or the scene) and runs the hooks of a change.
    void RefreshActive();
    void Activate();
    void Deactivate();

    World* m_World;
    std::string m_Name;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_Destroyed = false;
    GameObject* m_Parent = nullptr;
    Scene* m_Scene = nullptr; // set on roots only
    RectTransform* m_Transform = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    mutable std::vector<Lookup> m_Lookups;
    Lifetime m_Lifetime;
};

template <class T> T* Component::GetComponent() const {
    return m_GameObject->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return m_GameObject->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(IncludeInactive inactive) const {
    return m_GameObject->GetComponentInChildren<T>(inactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return m_GameObject->GetComponentInParent<T>();
}

} // namespace Engine
