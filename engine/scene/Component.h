#pragma once

#include "engine/scene/IncludeInactive.h"
#include "engine/scene/Object.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Lifetime;
class RectTransform;
class World;

// A piece of behaviour or data on a GameObject. The world calls its hooks on the main thread:
//   Awake      once, when its object first becomes active in the hierarchy (at once when the
//              component is added to an active object; when a prefab is instantiated, after
//              every object and field of the copy is in place)
//   OnEnable   each time it becomes enabled and active in the hierarchy (right after Awake
//              the first time)
//   Start      once, at the start of the first update phase in which it is enabled and active
//   Update     every frame in FramePhase::Update, while enabled and active (after Start)
//   LateUpdate every frame in FramePhase::LateUpdate, likewise
//   OnDisable  each time it stops being enabled and active (also just before OnDestroy)
//   OnDestroy  once, when its object is destroyed, if Awake ran
// A hook that throws is logged and the world goes on with the next one. A component's type
// is registered by name (ComponentRegistry) so that prefabs can name it and Instantiate can
// copy it; the copy gets the declared fields, everything else starts as the default
// constructor leaves it.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *m_GameObject; }
    RectTransform& Transform() const;
    World& GetWorld() const;
    // The lifetime of its object: tweens and subscriptions tied to it end when it is destroyed.
    Lifetime& GetLifetime() const;
    bool IsDestroyed() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy: the state in which hooks and events run.
    bool IsActiveAndEnabled() const { return m_Live; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(IncludeInactive inactive = IncludeInactive::No) const;
    template <class T> T* GetComponentInParent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // An animation clip playing on this object reached an event naming `function`.
    virtual void OnAnimationEvent(const std::string& function, const std::string& parameter);

private:
    friend class GameObject;
    friend class World;

    static constexpr std::size_t NotListed = static_cast<std::size_t>(-1);

    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_Live = false; // OnEnable ran and OnDisable has not since
    std::size_t m_UpdateIndex = NotListed;
};

} // namespace Engine

// The template members above need the whole GameObject.
#include "engine/scene/GameObject.h"
