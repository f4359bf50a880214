/*
 * Owns the object trees of two scenes and runs component hooks in the loop's phases: Input frees
 * destroyed objects, Update runs pending Starts and then updates, LateUpdate runs the late ones.
 * Attach and Detach move ownership and keep the parent and scene links; their callers see to stale
 * maps and the active state. Destroy runs its hooks at once but keeps the memory until the next
 * collection, so loops and hooks under way can still hold pointers to what they destroyed.
 */
#include "engine/scene/World.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

World::World(MainLoop& loop)
    : m_Loop(loop), m_Registry(loop.Service<ComponentRegistry>()), m_Slots(std::make_shared<SlotTable>()),
      m_Active(std::make_unique<Scene>("Untitled", false)), m_Persistent("Persistent", true) {
    // Freeing waits for this phase because a hook may destroy the very object it is running on.
    m_Handlers.push_back(loop.AddPhaseHandler(FramePhase::Input, [this] { CollectDestroyed(); }));
    m_Handlers.push_back(loop.AddPhaseHandler(FramePhase::Update, [this] {
        RunPendingStarts();
        RunUpdates(&Component::Update);
    }));
    m_Handlers.push_back(
        loop.AddPhaseHandler(FramePhase::LateUpdate, [this] { RunUpdates(&Component::LateUpdate); }));
}

World::~World() {
    // The handlers capture `this`, so they must be gone before the members are.
    for (MainLoop::HandlerId id : m_Handlers)
        m_Loop.RemovePhaseHandler(id);
    // No hooks from here on: forget who is live, then let the objects go.
    m_Live.clear();
    m_PendingStart.clear();
    m_Destroyed.clear();
    m_Active.reset();
    m_Persistent.m_Roots.clear();
}

World& World::Get() {
    return MainLoop::Get().Service<World>();
}

// A hook that throws a std::exception is logged, and the components after it still get their turn.
void World::Call(Component& component, Hook hook) {
    try {
        (component.*hook)();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

// The component is listed before OnEnable runs, so a hook that disables it again finds a valid
// index to clear. The queued flag keeps one that is disabled and enabled again before its Start
// from being queued twice.
void World::Enable(Component& component) {
    component.m_Live = true;
    component.m_UpdateIndex = m_Live.size();
    m_Live.push_back(&component);
    if (!component.m_Started && !component.m_StartQueued) {
        component.m_StartQueued = true;
        m_PendingStart.push_back(&component);
    }
    Call(component, &Component::OnEnable);
}

void World::Disable(Component& component) {
    component.m_Live = false;
    if (component.m_UpdateIndex != Component::NotListed) {
        // Leaves a hole instead of erasing, since RunUpdates may be walking this list by index and
        // a shift would make it skip a component.
        m_Live[component.m_UpdateIndex] = nullptr;
        component.m_UpdateIndex = Component::NotListed;
        ++m_LiveHoles;
    }
    Call(component, &Component::OnDisable);
    Compact();
}

void World::RunPendingStarts() {
    std::vector<Component*> starting;
    // Works on a swapped-out list: what a Start hook enables is queued for the next run and cannot
    // disturb this loop.
    starting.swap(m_PendingStart);
    for (Component* component : starting) {
        component->m_StartQueued = false;
        // One that was disabled meanwhile queues again when it is next enabled.
        if (component->m_Live && !component->m_Started) {
            // Set before the call, so a Start that disables and enables its own component does not
            // queue it again. A Start that throws is not repeated either.
            component->m_Started = true;
            Call(*component, &Component::Start);
        }
    }
}

void World::RunUpdates(Hook hook) {
    // While this is above zero Compact does nothing, so entries keep their places during the walk.
    ++m_Iterating;
    // Components that become live during the phase wait for the next frame.
    const std::size_t count = m_Live.size();

    for (std::size_t i = 0; i < count; ++i) {
        Component* component = m_Live[i];
        // A component enabled during Update is listed by the time LateUpdate runs but has not
        // started; it is passed over until its Start has run.
        if (component && component->m_Started)
            Call(*component, hook);
    }
    --m_Iterating;
    Compact();
}

// Closes the holes and renumbers: with one hole, [p, null, q] becomes [p, q] and q's index goes
// from 2 to 1. Disable relies on these indices to clear the right entry.
void World::Compact() {
    if (m_Iterating > 0 || m_LiveHoles == 0)
        return;
    std::erase(m_Live, nullptr);
    for (std::size_t i = 0; i < m_Live.size(); ++i)
        m_Live[i]->m_UpdateIndex = i;
    m_LiveHoles = 0;
}

std::unique_ptr<GameObject> World::NewObject(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
}

GameObject* World::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    if (parent && parent->IsTemplate())
        throw std::logic_error("an object cannot be put under a template");
    if (parent && parent->IsDestroyed())
        throw std::logic_error("an object cannot be put under the destroyed " + parent->Name());
    GameObject* adopted = object.get();
    Scene* scene = parent ? nullptr : m_Active.get();
    std::size_t index = parent ? parent->m_Children.size() : scene->m_Roots.size();
    Attach(std::move(object), parent, scene, index);
    // The maps may have been cached while the object had no parent. They are marked before
    // activation, so hooks see the final placement.
    adopted->Transform().Changed();
    adopted->RefreshActive();
    return adopted;
}

void World::AttachToTemplate(std::unique_ptr<GameObject> object, GameObject& parent) {
    if (!parent.IsTemplate() || !object->IsTemplate() || object->m_Parent)
        throw std::logic_error("only a detached object goes under a template");
    Attach(std::move(object), &parent, nullptr, parent.m_Children.size());
}

// The object must have a parent or a scene, as its sibling list is found through them. The caller
// owns the result and must have saved both links if it wants to put the object back.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    auto& siblings = object.m_Parent ? object.m_Parent->m_Children : object.m_Scene->m_Roots;
    auto at =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    // Moved out first, since erasing the entry would otherwise delete the object.
    std::unique_ptr<GameObject> owned = std::move(*at);
    siblings.erase(at);
    object.m_Parent = nullptr;
    object.m_Scene = nullptr;
    MarkLayoutChanged();
    return owned;
}

void World::Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene, std::size_t index) {
    // Taken before the pointer is moved into the list, as the links are set afterwards.
    GameObject& attached = *object;
    auto& siblings = parent ? parent->m_Children : scene->m_Roots;
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())),
                    std::move(object));
    attached.m_Parent = parent;
    // Only roots hold a scene; a child's is null and is found through its root.
    attached.m_Scene = parent ? nullptr : scene;
    MarkLayoutChanged();
}

// Moves the whole tree that the object belongs to, not just the object. A root has no parent
// before or after, so its maps stay valid.
void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->m_Parent)
        root = root->m_Parent;
    if (root->m_Scene == &m_Persistent)
        return;
    if (!root->m_Scene)
        throw std::logic_error("a template cannot survive scene loads");
    Attach(Detach(*root), nullptr, &m_Persistent, m_Persistent.m_Roots.size());
}

void World::LoadScene(std::string name,
                      const std::function<std::vector<std::unique_ptr<GameObject>>()>& build) {
    // Built before anything is torn down: if `build` throws, the current scene is untouched.
    std::vector<std::unique_ptr<GameObject>> roots = build();
    const std::string oldName = m_Active->Name();
    // A separate list, because Destroy takes each root out of m_Roots. A root that an earlier hook
    // destroyed is still allocated, and Destroy returns at once for it.
    std::vector<GameObject*> oldRoots;
    for (const auto& root : m_Active->m_Roots)
        oldRoots.push_back(root.get());
    for (GameObject* root : oldRoots)
        Destroy(*root);
    // Destroyed objects still point at their scene until they are collected.
    m_UnloadedScenes.push_back(std::move(m_Active));
    m_Active = std::make_unique<Scene>(std::move(name), false);
    // Listeners run when the new scene is already active but still empty.
    sceneUnloaded.Invoke(oldName);

    std::vector<GameObject*> added;
    for (auto& root : roots) {
        added.push_back(root.get());
        Attach(std::move(root), nullptr, m_Active.get(), m_Active->m_Roots.size());
    }
    // A second pass, so that hooks of the first root can already find all the others.
    for (GameObject* root : added) {
        root->Transform().Changed();
        root->RefreshActive();
    }
    sceneLoaded.Invoke(*m_Active);
}

void World::ForEachObject(const std::function<bool(GameObject&)>& visit, IncludeInactive inactive) const {
    // Explicit stack, children pushed in reverse: depth first in sibling order.
    std::vector<GameObject*> stack;
    for (const Scene* scene : {static_cast<const Scene*>(m_Active.get()), &m_Persistent}) {
        for (auto root = scene->m_Roots.rbegin(); root != scene->m_Roots.rend(); ++root)
            stack.push_back(root->get());
        while (!stack.empty()) {
            GameObject* object = stack.back();
            stack.pop_back();
            // Skips the whole subtree, since nothing below an inactive object is active in the
            // hierarchy.
            if (inactive == IncludeInactive::No && !object->ActiveInHierarchy())
                continue;
            if (!visit(*object))
                return;
            // Read after the visit, so children that the visit adds are walked as well.
            for (auto child = object->m_Children.rbegin(); child != object->m_Children.rend(); ++child)
                stack.push_back(child->get());
        }
    }
}

bool World::ComesBefore(const GameObject& a, const GameObject& b) const {
    // Each object's place as the sibling indices from its root down, the root's index
    // counting the active scene's roots first.
    const auto place = [this](const GameObject& object) {
        std::vector<std::size_t> indices;
        const GameObject* at = &object;
        for (; at->m_Parent; at = at->m_Parent)
            indices.push_back(at->Transform().GetSiblingIndex());
        // An object outside both scenes gets the largest index and so sorts behind everything in
        // them.
        std::size_t root = at->m_Scene ? at->Transform().GetSiblingIndex() : static_cast<std::size_t>(-1);
        if (at->m_Scene == &m_Persistent)
            root += m_Active->m_Roots.size();
        indices.push_back(root);
        return std::vector<std::size_t>(indices.rbegin(), indices.rend());
    };
    // Compared element by element, a shorter prefix first: a parent {1} comes before its child {1,
    // 0}, which comes before {1, 2}. With three active roots, the first persistent root is {3}.
    return place(a) < place(b);
}

GameObject* World::Find(std::string_view nameOrPath, IncludeInactive inactive) const {
    GameObject* found = nullptr;
    const std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        ForEachObject(
            [&](GameObject& object) {
                if (object.Name() == nameOrPath)
                    found = &object;
                return found == nullptr;
            },
            inactive);
        return found;
    }
    // "/Panel/Icon" is looked up as "Panel/Icon".
    if (slash == 0)
        return Find(nameOrPath.substr(1), inactive);
    const std::string_view rootName = nameOrPath.substr(0, slash);
    const std::string_view rest = nameOrPath.substr(slash + 1);
    // Several roots may share a name, so a root without a fitting descendant does not end the
    // search.
    for (const Scene* scene : {static_cast<const Scene*>(m_Active.get()), &m_Persistent})
        for (const auto& root : scene->m_Roots)
            if (root->Name() == rootName)
                if (GameObject* match = root->FindChild(rest))
                    if (inactive == IncludeInactive::Yes || match->ActiveInHierarchy())
                        return match;
    return nullptr;
}

void World::DestroyHooks(GameObject& object) {
    // Children first: a component's OnDestroy may still reach its parent.
    for (std::size_t i = 0; i < object.m_Children.size(); ++i)
        DestroyHooks(*object.m_Children[i]);
    for (auto component = object.m_Components.rbegin(); component != object.m_Components.rend();
         ++component) {
        Component& c = **component;
        if (c.m_StartQueued) {
            // Otherwise the queue would keep a pointer to a component that is about to be freed.
            std::erase(m_PendingStart, &c);
            c.m_StartQueued = false;
        }
        if (c.m_Awoken)
            Call(c, &Component::OnDestroy);
    }
    // Slots are released only after the OnDestroy calls, so a Ref to this object or its components
    // still resolves within them. Children have finished by then, so in a parent's OnDestroy a Ref
    // to a child is already empty.
    object.m_Lifetime.End();
    for (auto& component : object.m_Components)
        component->ReleaseSlot();
    object.ReleaseSlot();
}

void World::Destroy(GameObject& object) {
    if (object.m_Destroyed)
        return;
    // Set first, so a hook that destroys the same object again returns at the check above.
    object.m_Destroyed = true;
    if (object.m_ActiveInHierarchy)
        object.Deactivate();
    // Mark the whole subtree before any hook runs, so that none of it can come back.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* next = stack.back();
        stack.pop_back();
        next->m_Destroyed = true;
        for (auto& child : next->m_Children)
            stack.push_back(child.get());
    }
    DestroyHooks(object);
    // An object with neither link is in no sibling list; it stays with whoever holds its pointer.
    if (object.m_Parent || object.m_Scene)
        m_Destroyed.push_back(Detach(object));
    MarkLayoutChanged();
}

// Raw pointers to destroyed objects are valid up to here; Refs were emptied earlier, when the
// slots were released.
void World::CollectDestroyed() {
    m_Destroyed.clear();
    m_UnloadedScenes.clear();
}

// Reports any number of changes once: with version 7 and 5 taken it returns true, and a second
// call compares 7 with 7 and returns false.
bool World::TakeVisualChange() {
    const bool changed = m_ChangeVersion != m_TakenVersion;
    m_TakenVersion = m_ChangeVersion;
    return changed;
}

} // namespace Engine
