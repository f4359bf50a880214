/*
 * Reaches a component's transform, world and lifetime through the GameObject that holds it, and
 * turns a change of the enabled flag into Enable or Disable on the world.
 */
#include "engine/scene/Component.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

namespace Engine {

Component::~Component() = default;

RectTransform& Component::Transform() const {
    return m_GameObject->Transform();
}

World& Component::GetWorld() const {
    return m_GameObject->GetWorld();
}

Lifetime& Component::GetLifetime() const {
    return m_GameObject->GetLifetime();
}

bool Component::IsDestroyed() const {
    return !HasSlot();
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    GetWorld().MarkLayoutChanged();
    // On an inactive or destroyed object only the flag changes.
    if (!m_GameObject->ActiveInHierarchy() || m_GameObject->IsDestroyed())
        return;
    // m_Live keeps OnEnable and OnDisable paired.
    if (enabled && !m_Live)
        GetWorld().Enable(*this);
    else if (!enabled && m_Live)
        GetWorld().Disable(*this);
}

void Component::OnAnimationEvent(const std::string&, const std::string&) {}

} // namespace Engine
