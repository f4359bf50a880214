/*
 * Measures and places a group's children in one line, with one code path for rows and columns that
 * indexes x as 0 and y as 1. Measure adds up the child sizes into m_Preferred, which an enclosing
 * group reads through PreferredSizeOf, so inner groups must be measured first. Arrange works from
 * the group's actual rectangle and asks for the child sizes afresh. The setters mark the world's
 * layout as changed even when the value is the same.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutPass.h"

#include <algorithm>

namespace Engine {

void LinearLayoutGroup::Changed() {
    if (HasSlot())
        GetWorld().MarkLayoutChanged();
}

void LinearLayoutGroup::SetPadding(const RectOffset& padding) {
    m_Padding = padding;
    Changed();
}

void LinearLayoutGroup::SetSpacing(float spacing) {
    m_Spacing = spacing;
    Changed();
}

void LinearLayoutGroup::SetChildAlignment(TextAnchor alignment) {
    m_ChildAlignment = alignment;
    Changed();
}

void LinearLayoutGroup::SetChildControl(bool width, bool height) {
    m_ChildControlWidth = width;
    m_ChildControlHeight = height;
    Changed();
}

void LinearLayoutGroup::SetChildForceExpand(bool width, bool height) {
    m_ChildForceExpandWidth = width;
    m_ChildForceExpandHeight = height;
    Changed();
}

// Both steps take their children from here, so what is measured is also what is placed. A disabled
// LayoutElement cannot take its child out.
std::vector<GameObject*> LinearLayoutGroup::LaidOutChildren() const {
    std::vector<GameObject*> children;
    const GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.Child(i);
        if (!child->ActiveInHierarchy())
            continue;
        const LayoutElement* element = child->GetComponent<LayoutElement>();
        if (element && element->IsActiveAndEnabled() && element->IgnoreLayout())
            continue;
        children.push_back(child);
    }
    return children;
}

// An axis the group does not control counts at the child's current size, so its preferred size has
// no effect there.
Vector2 LinearLayoutGroup::ChildSize(const GameObject& child) const {
    const Vector2 preferred = PreferredSizeOf(child);
    const Vector2 current = child.Transform().rect().Size();
    return {m_ChildControlWidth ? preferred.x : current.x, m_ChildControlHeight ? preferred.y : current.y};
}

void LinearLayoutGroup::Measure() {
    const int along = m_Vertical ? 1 : 0;
    float sum = 0;
    float widest = 0;
    const std::vector<GameObject*> children = LaidOutChildren();
    for (const GameObject* child : children) {
        const Vector2 size = ChildSize(*child);
        sum += along == 1 ? size.y : size.x;
        widest = std::max(widest, along == 1 ? size.x : size.y);
    }
    // Spacing falls only between children. The check also keeps size() - 1, which is unsigned,
    // from wrapping round when there are none.
    if (!children.empty())
        sum += m_Spacing * static_cast<float>(children.size() - 1);
    // Padding is added even without children. A row of widths 50 and 30 with spacing 10 and 5 of
    // padding on each side prefers a width of 100.
    const float horizontal = m_Padding.left + m_Padding.right;
    const float vertical = m_Padding.top + m_Padding.bottom;
    m_Preferred = m_Vertical ? Vector2(widest + horizontal, sum + vertical)
                             : Vector2(sum + horizontal, widest + vertical);
}

void LinearLayoutGroup::Arrange() {
    const std::vector<GameObject*> children = LaidOutChildren();
    if (children.empty())
        return;
    const Rect area = Transform().rect();
    // Working in "along" and "across" terms; x counts from the left edge, y from the top.
    const float inner[2] = {area.width - m_Padding.left - m_Padding.right,
                            area.height - m_Padding.top - m_Padding.bottom};
    const float start[2] = {m_Padding.left, m_Padding.top};
    const bool control[2] = {m_ChildControlWidth, m_ChildControlHeight};
    const bool expand[2] = {m_ChildForceExpandWidth, m_ChildForceExpandHeight};
    const int anchor = static_cast<int>(m_ChildAlignment);
    // The anchor value counts through a grid of three columns: 5 gives 5 % 3 = 2, so 1 for x, and
    // 5 / 3 = 1, so 0.5 for y. The integer division is intended to drop the column.
    const float alignment[2] = {(anchor % 3) * 0.5f, (anchor / 3) * 0.5f};
    const int along = m_Vertical ? 1 : 0;
    const int across = 1 - along;

    std::vector<Vector2> sizes;
    float total = m_Spacing * static_cast<float>(children.size() - 1);
    for (const GameObject* child : children) {
        sizes.push_back(ChildSize(*child));
        total += m_Vertical ? sizes.back().y : sizes.back().x;
    }
    const float extra = inner[along] - total;
    // With 200 inside and two children totalling 140, the extra 60 gives each a share of 30.
    // Children that do not fit are not shrunk, as a negative extra gives no share.
    const float share = expand[along] && extra > 0 ? extra / static_cast<float>(children.size()) : 0;
    // Shares use up all the extra space, so the line then starts at the padding. Otherwise the
    // whole line is aligned; a negative extra of -40 at alignment 0.5 starts it 20 before the
    // padding, overflowing evenly.
    float cursor = start[along] + (share > 0 ? 0 : extra * alignment[along]);

    for (std::size_t i = 0; i < children.size(); ++i) {
        float size[2] = {sizes[i].x, sizes[i].y};
        // The slot is the room a child takes in the line. A controlled child fills it; another
        // keeps its size and is aligned inside it.
        float slot = size[along] + share;
        if (control[along])
            size[along] = slot;
        // Across the line there is nothing to share, so expanding means filling the inner size,
        // and only where the group controls that axis.
        if (control[across] && expand[across])
            size[across] = inner[across];
        float offset[2];
        offset[along] = cursor + (slot - size[along]) * alignment[along];
        offset[across] = start[across] + (inner[across] - size[across]) * alignment[across];
        cursor += slot + m_Spacing;

        RectTransform& t = children[i]->Transform();
        // Both anchors go to the parent's top-left corner, the point the offsets are counted from.
        // This replaces whatever anchors the child had.
        t.SetAnchorMin({0, 1});
        t.SetAnchorMax({0, 1});
        t.SetSizeDelta({size[0], size[1]});
        const Vector2 pivot = t.Pivot();
        // The position is that of the pivot, and y grows upward, hence the minus. Offset (10, 5),
        // size (100, 40) and a centred pivot give (60, -25).
        t.SetAnchoredPosition({offset[0] + size[0] * pivot.x, -(offset[1] + size[1] * (1 - pivot.y))});
    }
}

} // namespace Engine
