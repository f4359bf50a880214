#pragma once

#include "engine/core/MainLoop.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/IncludeInactive.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SlotTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ComponentRegistry;

// The per-loop scene service: the active scene and the persistent objects, the slots behind
// Ref<T>, the component hooks (Start and Update in FramePhase::Update, LateUpdate in
// FramePhase::LateUpdate, in the order the components became enabled), destruction, and a
// counter of visible changes that the renderer and the layout read.
//
// Tearing the loop down frees every object without running hooks (other services may be gone
// by then); their lifetimes still end.
class World {
public:
    explicit World(MainLoop& loop);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current main loop's world (made on first use).
    static World& Get();

    MainLoop& Loop() const { return m_Loop; }
    ComponentRegistry& Registry() const { return m_Registry; }
    const std::shared_ptr<SlotTable>& Slots() const { return m_Slots; }

    // ---- scenes
    // The scene new root objects join. Before the first load it is an empty scene "Untitled".
    Scene& ActiveScene() const { return *m_Active; }
    const std::string& ActiveSceneName() const { return m_Active->Name(); }
    Scene& PersistentScene() { return m_Persistent; }
    // Moves the object's root into the persistent scene, so that it survives scene loads.
    void DontDestroyOnLoad(GameObject& object);
    // Replaces the active scene: `build` makes the new scene's root objects (detached, as
    // Instantiate's ObjectCloner makes them); then every root of the old scene is destroyed,
    // sceneUnloaded runs with the old name, the new roots join the new scene and are
    // activated (Awake and OnEnable run once all of them are in place), and sceneLoaded runs.
    // If `build` throws, nothing has changed.
    void LoadScene(std::string name, const std::function<std::vector<std::unique_ptr<GameObject>>()>& build);
    Event<Scene&> sceneLoaded;
    Event<const std::string&> sceneUnloaded;

    // ---- finding, among the loaded objects: the active scene's, then the persistent ones,
    // depth first. Without IncludeInactive::Yes only objects active in the hierarchy count.
    // A name finds the first object of that name anywhere; a path with "/" starts at a root
    // ("UIRoot/Canvas_Default").
    GameObject* Find(std::string_view nameOrPath, IncludeInactive inactive = IncludeInactive::No) const;
    template <class T> T* FindObjectOfType(IncludeInactive inactive = IncludeInactive::No) const {
        T* found = nullptr;
        ForEachObject(
            [&](GameObject& object) {
                found = object.GetComponent<T>();
                return found == nullptr;
            },
            inactive);
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(IncludeInactive inactive = IncludeInactive::No) const {
        std::vector<T*> found;
        ForEachObject(
            [&](GameObject& object) {
                for (T* match : object.GetComponents<T>())
                    found.push_back(match);
                return true;
            },
            inactive);
        return found;
    }
    // Whether `a` comes before `b` in that order (a parent before its children).
    bool ComesBefore(const GameObject& a, const GameObject& b) const;
    // Visits loaded objects in the order above until `visit` returns false.
    void ForEachObject(const std::function<bool(GameObject&)>& visit, IncludeInactive inactive) const;

    // ---- making and destroying objects
    // A new detached object, not in any scene (a template until it is adopted).
    std::unique_ptr<GameObject> NewObject(std::string name);
    // Puts a detached object under `parent` (at its local placement) or, without one, among
    // the roots of the active scene, and activates it. Returns it.
    GameObject* Adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    // Builds a template: puts a detached object under a template object, as its last child.
    void AttachToTemplate(std::unique_ptr<GameObject> object, GameObject& parent);
    // Destroys the object and its subtree at once: OnDisable runs where components were
    // enabled, then OnDestroy (children before parents), then each object's lifetime ends
    // and every Ref to the subtree reads null. The objects leave the hierarchy now; their
    // memory is kept until the start of the next frame, so a component may destroy its own
    // object and return. Destroying a destroyed object does nothing.
    void Destroy(GameObject& object);
    // Frees the memory of destroyed objects now (each frame does it first thing).
    void CollectDestroyed();

    // ---- visible changes
    // Something that shows on screen changed (a colour, a sprite's fill).
    void MarkChanged() { ++m_ChangeVersion; }
    // Something layout depends on changed as well: a placement, the hierarchy, what is
    // active, a text.
    void MarkLayoutChanged() {
        ++m_ChangeVersion;
        ++m_LayoutVersion;
    }
    std::uint64_t ChangeVersion() const { return m_ChangeVersion; }
    std::uint64_t LayoutVersion() const { return m_LayoutVersion; }
    // True when something changed since the last call: the renderer skips a frame otherwise.
    bool TakeVisualChange();

private:
    friend class GameObject;
    friend class Component;
    friend class RectTransform;

    using Hook = void (Component::*)();
    void Call(Component& component, Hook hook);
    void Enable(Component& component);
    void Disable(Component& component);
    void RunUpdates(Hook hook);
    void RunPendingStarts();
    void Compact();
    void DestroyHooks(GameObject& object);

    // Ownership moves for reparenting: out of the parent (or scene) and into a new place.
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene, std::size_t index);

    MainLoop& m_Loop;
    ComponentRegistry& m_Registry;
    std::shared_ptr<SlotTable> m_Slots;
    std::unique_ptr<Scene> m_Active;
    Scene m_Persistent;
    std::vector<std::unique_ptr<Scene>> m_UnloadedScenes;
    std::vector<std::unique_ptr<GameObject>> m_Destroyed;

    std::vector<Component*> m_Live;
    std::size_t m_LiveHoles = 0;
    int m_Iterating = 0;
    std::vector<Component*> m_PendingStart;

    std::uint64_t m_ChangeVersion = 1;
    std::uint64_t m_LayoutVersion = 1;
    std::uint64_t m_TakenVersion = 0;
    std::vector<MainLoop::HandlerId> m_Handlers;
};

} // namespace Engine
