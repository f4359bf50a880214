#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextLayout.h"

#include <vector>

namespace Engine {

// Places the active children of its object in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup) from the top-left, inside the padding, `spacing` apart, aligned in
// the space left over by `childAlignment`. With childControl an axis's child sizes are set
// to what the children want; with childForceExpand the children share the space left over.
// The layout runs late in each frame in which something changed (UiSystem).
class LinearLayoutGroup : public Component {
public:
    const RectOffset& Padding() const { return m_Padding; }
    void SetPadding(const RectOffset& padding);
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float spacing);
    TextAnchor ChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor alignment);
    void SetChildControl(bool width, bool height);
    void SetChildForceExpand(bool width, bool height);
    bool IsVertical() const { return m_Vertical; }

    // The size the group wants for its children as they are now (measured by the layout pass).
    Vector2 Preferred() const { return m_Preferred; }
    // The layout pass's two steps: measure the children, then place them.
    void Measure();
    void Arrange();

    template <class T> static void DeclareFields(FieldList<T>& fields) {
        fields.Add("padding", &LinearLayoutGroup::m_Padding);
        fields.Add("spacing", &LinearLayoutGroup::m_Spacing);
        fields.Add("childAlignment", &LinearLayoutGroup::m_ChildAlignment);
        fields.Add("childControlWidth", &LinearLayoutGroup::m_ChildControlWidth);
        fields.Add("childControlHeight", &LinearLayoutGroup::m_ChildControlHeight);
        fields.Add("childForceExpandWidth", &LinearLayoutGroup::m_ChildForceExpandWidth);
        fields.Add("childForceExpandHeight", &LinearLayoutGroup::m_ChildForceExpandHeight);
    }

protected:
    explicit LinearLayoutGroup(bool vertical) : m_Vertical(vertical) {}

private:
    void Changed();
    std::vector<GameObject*> LaidOutChildren() const;
    // What a child counts as along both axes, as this group lays it out.
    Vector2 ChildSize(const GameObject& child) const;

    bool m_Vertical;
    RectOffset m_Padding;
    float m_Spacing = 0;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    bool m_ChildControlWidth = false;
    bool m_ChildControlHeight = false;
    bool m_ChildForceExpandWidth = false;
    bool m_ChildForceExpandHeight = false;
    Vector2 m_Preferred;
};

} // namespace Engine
