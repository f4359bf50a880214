/*
 * Copies an object tree in two passes. CopyTree builds the objects and components and records each
 * original with its copy in m_Remap; Finish then copies the component fields, once every object a
 * reference may need to be redirected to exists. Between the passes m_Components holds the pairs
 * still waiting, so the originals must outlive the call to Finish. RectTransform fields are the
 * exception and are copied in the first pass.
 */
#include "engine/scene/ObjectCloner.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldError.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Engine {

namespace {

// Where a template's component sits, as a JSON pointer into its prefab file (component 0 is
// the RectTransform, which the file writes as "rect"), and the template's root.
std::string PointerTo(const Component& component, std::size_t index, const GameObject*& root) {
    // Built from the end backwards: component 2 of the root's first child starts as
    // "/components/1" and becomes "/children/0/components/1".
    std::string pointer = "/components/" + std::to_string(index - 1);
    root = &component.GetGameObject();
    while (const GameObject* parent = root->Parent()) {
        std::size_t child = 0;
        while (parent->Child(child) != root)
            ++child;
        pointer = "/children/" + std::to_string(child) + pointer;
        root = parent;
    }
    return pointer;
}

void CheckRequiredFields(const ComponentType& type, const Component& component, std::size_t index) {
    // Reading through the cast only: the template is not changed.
    const void* owner = type.Cast()(const_cast<Component&>(component));
    const auto& fields = type.Fields().Fields();
    // Stops at the first unset required field in list order, so one error names one field even
    // when several are missing.
    auto missing = std::find_if(fields.begin(), fields.end(), [owner](const auto& field) {
        return field->Required() && !field->IsSet(owner);
    });
    if (missing == fields.end())
        return;
    const GameObject* root = nullptr;
    std::string pointer = PointerTo(component, index, root);
    throw FieldError(pointer + "/" + (*missing)->Name(), "template " + root->Name() + ": required field " +
                                                             type.Name() + "." + (*missing)->Name() +
                                                             " is missing or null");
}

} // namespace

std::unique_ptr<GameObject> ObjectCloner::Copy(const GameObject& original) {
    // Decided once here, since the answer depends on the root and holds for the whole subtree.
    return CopyTree(original, original.IsTemplate());
}

std::unique_ptr<GameObject> ObjectCloner::CopyTree(const GameObject& original, bool fromTemplate) {
    std::unique_ptr<GameObject> copy = m_World.NewObject(original.Name());
    copy->m_ActiveSelf = original.m_ActiveSelf;
    m_Remap.Add(original, *copy);
    m_Remap.Add(original.Transform(), copy->Transform());
    FieldList<RectTransform>::Of().CopyAll(&original.Transform(), &copy->Transform(), m_Remap);
    // Starts at 1 because the new object's constructor has already made its RectTransform,
    // component 0, whose fields are copied above.
    for (std::size_t i = 1; i < original.m_Components.size(); ++i) {
        const Component& component = *original.m_Components[i];
        const ComponentType& type = m_World.Registry().Require(component);
        if (fromTemplate)
            CheckRequiredFields(type, component, i);
        std::unique_ptr<Component> made = type.Create();
        // The copy is in no scene yet and therefore inactive, so adding a component runs no Awake
        // and the fields can still be filled in by Finish.
        Component* added = copy->AddComponent(std::move(made));
        added->SetEnabled(component.Enabled());
        m_Remap.Add(component, *added);
        m_Components.emplace_back(&component, added);
    }
    for (const auto& child : original.m_Children) {
        std::unique_ptr<GameObject> childCopy = CopyTree(*child, fromTemplate);
        // Linked directly, with no RefreshActive: the tree under construction stays inactive as a
        // whole until it is adopted.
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
        // Done only now because a field may refer to an object that was copied after its owner,
        // such as a parent's component pointing at a child.
        type.Fields().CopyAll(type.Cast()(source), type.Cast()(*copy), m_Remap);
    }
    m_Components.clear();
}

} // namespace Engine
