/*
 * Keeps an object's effective active state in step with its own flag and its parent's, runs
 * component hooks on each change, and answers questions about the tree by walking parents or
 * children. SetActive changes the object's own flag, RefreshActive works out the effective state,
 * and Activate or Deactivate runs the hooks and then refreshes the children, so a change stops
 * spreading at an object whose state comes out the same. Awake, enabling and disabling go through
 * the World, which is also told when layout may have changed. A destroyed object counts as
 * inactive, reports no scene and refuses new components.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <stdexcept>

namespace Engine {

GameObject::GameObject(World& world, std::string name) : m_World(&world), m_Name(std::move(name)) {
    AcquireSlot(world.Slots());
    // m_Transform is still null during this call, which is what lets AddComponent accept this
    // RectTransform; a later one throws.
    m_Transform = static_cast<RectTransform*>(AddComponent(std::make_unique<RectTransform>()));
}

GameObject::~GameObject() {
    // Children and components go before this object's own slot and lifetime.
    m_Children.clear();
    m_Components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    World& world = parent ? parent->GetWorld() : World::Get();
    return world.Adopt(world.NewObject(std::move(name)), parent);
}

bool GameObject::IsTemplate() const {
    const GameObject* root = this;
    while (root->m_Parent)
        root = root->m_Parent;
    // Only a root carries m_Scene, hence the walk up. A destroyed object also reports no scene, so
    // it has to be ruled out separately.
    return root->m_Scene == nullptr && !m_Destroyed;
}

Scene* GameObject::GetScene() const {
    if (m_Destroyed)
        return nullptr;
    const GameObject* root = this;
    while (root->m_Parent)
        root = root->m_Parent;
    return root->m_Scene;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active)
        return;
    m_ActiveSelf = active;
    // Under an inactive parent the effective state stays the same and RefreshActive returns early,
    // so the change of the flag itself is marked here.
    m_World->MarkLayoutChanged();
    RefreshActive();
}

void GameObject::RefreshActive() {
    // A root takes its scene as its parent state: with no scene it stays inactive even when
    // m_ActiveSelf is true.
    const bool parentActive = m_Parent ? m_Parent->m_ActiveInHierarchy : m_Scene != nullptr;
    const bool active = m_ActiveSelf && parentActive && !m_Destroyed;
    if (active == m_ActiveInHierarchy)
        return;
    m_World->MarkLayoutChanged();
    if (active)
        Activate();
    else
        Deactivate();
}

void GameObject::Activate() {
    // Set before any hook runs, so that a hook calling SetActive(false) is seen as a change and
    // goes through Deactivate; the loops below then find the flag cleared and stop.
    m_ActiveInHierarchy = true;
    // Index loops: a hook may add components or children, or deactivate this object again.
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        if (!m_ActiveInHierarchy)
            return;
        Component& component = *m_Components[i];
        if (!component.m_Awoken) {
            // Set before the call, so that reactivating the object from inside Awake does not run
            // it a second time.
            component.m_Awoken = true;
            m_World->Call(component, &Component::Awake);
        }
    }
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        if (!m_ActiveInHierarchy)
            return;
        Component& component = *m_Components[i];
        // Enabling waits for the Awake pass over all components. One that a hook added meanwhile
        // may already have been enabled by AddComponent, and m_Live keeps it from being enabled
        // twice.
        if (component.m_Enabled && !component.m_Live)
            m_World->Enable(component);
    }
    for (std::size_t i = 0; i < m_Children.size() && m_ActiveInHierarchy; ++i)
        m_Children[i]->RefreshActive();
}

void GameObject::Deactivate() {
    // Cleared first because the children read this flag in RefreshActive to work out their own
    // state.
    m_ActiveInHierarchy = false;
    for (std::size_t i = 0; i < m_Components.size(); ++i)
        if (m_Components[i]->m_Live)
            m_World->Disable(*m_Components[i]);
    for (std::size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->RefreshActive();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (m_Destroyed)
        throw std::logic_error("cannot add a component to the destroyed object " + m_Name);
    if (m_Transform && dynamic_cast<RectTransform*>(component.get()))
        throw std::logic_error(m_Name + " already has its RectTransform");
    Component* added = component.get();
    added->m_GameObject = this;
    added->AcquireSlot(m_World->Slots());
    m_Components.push_back(std::move(component));
    // The new component may match any remembered type, so every list is dropped, and before Awake,
    // so that lookups made by the hook find it.
    m_Lookups.clear();
    m_World->MarkLayoutChanged();
    if (m_ActiveInHierarchy) {
        added->m_Awoken = true;
        m_World->Call(*added, &Component::Awake);
        // Awake may have deactivated the object, or disabled, enabled or destroyed the component,
        // so everything is checked again.
        if (m_ActiveInHierarchy && added->m_Enabled && !added->m_Live && !added->IsDestroyed())
            m_World->Enable(*added);
    }
    return added;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // For "Content/Icon" the first pass takes "Content" and leaves "Icon"; the second finds no
        // slash, takes the rest and leaves an empty path, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty() || name == ".")
            continue;
        const GameObject* next = nullptr;
        for (const auto& child : at->m_Children)
            if (child->m_Name == name) {
                // Among children of the same name the first wins, and the search does not come
                // back to try the others if the rest of the path fails below it.
                next = child.get();
                break;
            }
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    std::string path = m_Name;
    for (const GameObject* at = m_Parent; at; at = at->m_Parent)
        path = at->m_Name + "/" + path;
    return path;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* at = m_Parent; at; at = at->m_Parent)
        if (at == &ancestor)
            return true;
    return false;
}

void GameObject::SendAnimationEvent(const std::string& function, const std::string& parameter) const {
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        Component& component = *m_Components[i];
        if (!component.m_Live)
            continue;
        // Caught per component, so that one throwing handler does not keep the event from the
        // components after it.
        try {
            component.OnAnimationEvent(function, parameter);
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
}

} // namespace Engine
