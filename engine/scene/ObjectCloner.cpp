#include "engine/scene/ObjectCloner.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

namespace Engine {

std::unique_ptr<GameObject> ObjectCloner::Copy(const GameObject& original) {
    std::unique_ptr<GameObject> copy = m_World.NewObject(original.Name());
    copy->m_ActiveSelf = original.m_ActiveSelf;
    m_Remap.Add(original, *copy);
    m_Remap.Add(original.Transform(), copy->Transform());
    FieldList<RectTransform>::Of().CopyAll(&original.Transform(), &copy->Transform(), m_Remap);
    for (std::size_t i = 1; i < original.m_Components.size(); ++i) {
        const Component& component = *original.m_Components[i];
        std::unique_ptr<Component> made = m_World.Registry().Require(component).Create();
        Component* added = copy->AddComponent(std::move(made));
        added->SetEnabled(component.Enabled());
        m_Remap.Add(component, *added);
        m_Components.emplace_back(&component, added);
    }
    for (const auto& child : original.m_Children) {
        std::unique_ptr<GameObject> childCopy = Copy(*child);
        childCopy->m_Parent = copy.get();
        copy->m_Children.push_back(std::move(childCopy));
    }
    return copy;
}

void ObjectCloner::Finish() {
    for (auto [original, copy] : m_Components) {
        const ComponentType& type = m_World.Registry().Require(*original);
        // Reading through the cast only: the original is not changed.
        Component& source = const_cast<Component&>(*original);
        type.Fields().CopyAll(type.Cast()(source), type.Cast()(*copy), m_Remap);
    }
    m_Components.clear();
}

} // namespace Engine
