#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

class RectTransform;

// A list that shows only the items in its viewport (its own rectangle; give it a RectMask2D),
// made on demand by a callback and reused as they scroll out. Items are copies of the
// templates in `itemTemplates` (found by their object names), all as tall (or, across, as
// wide) as the first template, `itemSpacing` apart, laid one after another under `content`
// from the viewport's top (or left) edge. The count may be endless: every index, negative
// ones too, then has an item, which is what a slot machine's reel is.
//
// Its position is the scroll distance, in list units, from item 0's start to the viewport's
// start. A snap moves it until a chosen item starts at the viewport's start, at most
// `maxSpeed` units a second and slowing near the end, and then calls onSnapFinished once.
class RecyclingListView : public Component {
public:
    using ItemProvider = std::function<GameObject*(RecyclingListView& list, int index)>;
    static constexpr int Endless = -1;

    Event<> onSnapFinished;

    // Set in the template, or in code before Initialize.
    void SetContent(RectTransform* content);
    void AddItemTemplate(GameObject& itemTemplate) { m_ItemTemplates.emplace_back(&itemTemplate); }
    void SetVertical(bool vertical) { m_Vertical = vertical; }
    void SetItemSpacing(float spacing) { m_ItemSpacing = spacing; }

    // Starts (or restarts) the list: `itemCount` items (Endless for no end), each made by
    // `provider`, which takes one from NewItem and fills it in for its index.
    void Initialize(int itemCount, ItemProvider provider);
    // A copy of the named template for the provider to fill in: a recycled one when one is
    // free. Throws std::invalid_argument for a name that is not a template of this list.
    GameObject* NewItem(const std::string& templateName);
    // Gives every shown item back and asks the provider for them again.
    void RefreshShownItems();
    // Jumps so that item `index` starts `offset` units past the viewport's start.
    void MoveToItem(int index, float offset = 0);
    void SnapTo(int index, float maxSpeed);
    bool IsSnapping() const { return m_Snapping; }

    float Position() const { return m_Position; }
    // One item's length plus the spacing.
    float Stride() const;
    // The item whose start is nearest at or before the viewport's start.
    int ItemIndexAtStart() const;
    // The item shown for `index`, or null when it is not in view.
    GameObject* ShownItem(int index) const;
    std::size_t ShownItemCount() const { return m_Shown.size(); }

    static void DeclareFields(FieldList<RecyclingListView>& fields);

protected:
    void Update() override;

private:
    struct Shown {
        Ref<GameObject> item;
        std::string templateName;
    };
    RectTransform& ContentTransform() const;
    void Recycle(const Shown& shown);
    void UpdateShownItems();
    void Place(GameObject& item, int index) const;

    Ref<RectTransform> m_Content;
    bool m_Vertical = true;
    float m_ItemSpacing = 0;
    std::vector<Ref<GameObject>> m_ItemTemplates;

    int m_ItemCount = 0;
    ItemProvider m_Provider;
    float m_Position = 0;
    std::map<int, Shown> m_Shown;
    std::map<std::string, std::vector<Ref<GameObject>>> m_Pool;
    std::map<const GameObject*, std::string> m_Made; // which template each item came from
    bool m_Snapping = false;
    float m_SnapTarget = 0;
    float m_SnapSpeed = 0;
};

} // namespace Engine
