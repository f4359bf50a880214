/*
 * Runs the two layout walks over a tree and decides what size an object asks for. The measuring
 * walk must finish before the arranging one starts. Both skip inactive subtrees, and disabled
 * layout components count as absent.
 */
#include "engine/ui/LayoutPass.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

template <class T> T* Live(const GameObject& object) {
    T* component = object.GetComponent<T>();
    return component && component->IsActiveAndEnabled() ? component : nullptr;
}

void Measure(GameObject& object) {
    if (!object.ActiveInHierarchy())
        return;
    // Children go first because a group's Measure reads its child groups' preferred sizes through
    // PreferredSizeOf.
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Measure(*object.Child(i));
    if (auto* group = Live<LinearLayoutGroup>(object))
        group->Measure();
    if (auto* fitter = Live<ContentSizeFitter>(object))
        fitter->Fit();
}

void Arrange(GameObject& object) {
    if (!object.ActiveInHierarchy())
        return;
    // The group goes before its children: it may resize them, and a child group arranges within
    // its own rectangle.
    if (auto* group = Live<LinearLayoutGroup>(object))
        group->Arrange();
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Arrange(*object.Child(i));
}

} // namespace

Vector2 PreferredSizeOf(const GameObject& object) {
    Vector2 size = object.Transform().rect().Size();
    if (auto* group = Live<LinearLayoutGroup>(object))
        size = group->Preferred();
    else if (auto* text = Live<Text>(object))
        size = text->PreferredSize();
    else if (auto* image = Live<Image>(object); image && image->GetSprite())
        size = image->GetSprite()->NativeSize();
    // Applied last and per axis: width 100 with height -1 replaces the width and keeps the height
    // found above.
    if (auto* element = Live<LayoutElement>(object)) {
        if (element->PreferredWidth() >= 0)
            size.x = element->PreferredWidth();
        if (element->PreferredHeight() >= 0)
            size.y = element->PreferredHeight();
    }
    return size;
}

void LayOutTree(GameObject& root) {
    Measure(root);
    Arrange(root);
}

} // namespace Engine
