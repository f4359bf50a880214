/*
 * Turns a scroll position into a small set of live items. Initialize, MoveToItem,
 * RefreshShownItems and a running snap all end in UpdateShownItems, which works out the visible
 * index range, recycles what left it, asks the provider for what is missing and places every shown
 * item. The provider normally calls back into NewItem, which takes from the pool that Recycle
 * fills or copies a template. m_Made remembers each copy's template so that it returns to the
 * right pool. Nothing is shown until a provider is set and a template gives a positive stride.
 */
#include "engine/ui/RecyclingListView.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {
// Near the end a snap slows down: it moves at most this many times the remaining distance
// per second, and never slower than the crawl.
constexpr float SnapEasing = 6;
constexpr float SnapCrawl = 60;
} // namespace

void RecyclingListView::DeclareFields(FieldList<RecyclingListView>& fields) {
    fields.Add("content", &RecyclingListView::m_Content);
    fields.Add("vertical", &RecyclingListView::m_Vertical);
    fields.Add("itemSpacing", &RecyclingListView::m_ItemSpacing);
    fields.Add("itemTemplates", &RecyclingListView::m_ItemTemplates);
    fields.Add("onSnapFinished", &RecyclingListView::onSnapFinished);
}

void RecyclingListView::SetContent(RectTransform* content) {
    m_Content = content;
}

RectTransform& RecyclingListView::ContentTransform() const {
    return m_Content ? *m_Content : Transform();
}

float RecyclingListView::Stride() const {
    for (const Ref<GameObject>& templ : m_ItemTemplates)
        if (templ) {
            // The first template still present sets the length for all: 100 tall with a spacing of
            // 10 gives a stride of 110.
            const Rect size = templ->Transform().rect();
            return (m_Vertical ? size.height : size.width) + m_ItemSpacing;
        }
    return 0;
}

void RecyclingListView::Initialize(int itemCount, ItemProvider provider) {
    // Old items go back to the pool before the provider changes, so the new one can reuse them.
    // The scroll position is kept.
    for (const auto& [index, shown] : m_Shown)
        Recycle(shown);
    m_Shown.clear();
    m_ItemCount = itemCount;
    m_Provider = std::move(provider);
    m_Snapping = false;
    UpdateShownItems();
}

GameObject* RecyclingListView::NewItem(const std::string& templateName) {
    std::vector<Ref<GameObject>>& pool = m_Pool[templateName];
    while (!pool.empty()) {
        Ref<GameObject> item = pool.back();
        pool.pop_back();
        // A pooled object may have been destroyed meanwhile; such entries are dropped and the
        // search goes on.
        if (item) {
            item->SetActive(true);
            return item.Get();
        }
    }
    for (const Ref<GameObject>& templ : m_ItemTemplates) {
        if (!templ || templ->Name() != templateName)
            continue;
        GameObject* item = Instantiate(*templ, &ContentTransform().GetGameObject());
        item->SetActive(true);
        m_Made[item] = templateName;
        return item;
    }
    throw std::invalid_argument("the list " + GetGameObject().Name() + " has no item template " +
                                templateName);
}

void RecyclingListView::Recycle(const Shown& shown) {
    if (GameObject* item = shown.item.Get()) {
        item->SetActive(false);
        m_Pool[shown.templateName].push_back(shown.item);
    }
}

void RecyclingListView::RefreshShownItems() {
    for (const auto& [index, shown] : m_Shown)
        Recycle(shown);
    m_Shown.clear();
    UpdateShownItems();
}

void RecyclingListView::MoveToItem(int index, float offset) {
    m_Snapping = false;
    // With a stride of 110, index 3 and offset 20 give position 310, so item 3, which starts at
    // 330, shows 20 units in.
    m_Position = static_cast<float>(index) * Stride() - offset;
    UpdateShownItems();
}

void RecyclingListView::SnapTo(int index, float maxSpeed) {
    // Only sets the goal, which Update then approaches. The target is a fixed distance, so a later
    // change of stride does not move it.
    m_SnapTarget = static_cast<float>(index) * Stride();
    m_SnapSpeed = maxSpeed;
    m_Snapping = true;
}

int RecyclingListView::ItemIndexAtStart() const {
    const float stride = Stride();
    // A hair of slack: a snapped list sits exactly on an item's start.
    return stride > 0 ? static_cast<int>(std::floor(m_Position / stride + 1e-4f)) : 0;
}

GameObject* RecyclingListView::ShownItem(int index) const {
    auto found = m_Shown.find(index);
    return found == m_Shown.end() ? nullptr : found->second.item.Get();
}

void RecyclingListView::Place(GameObject& item, int index) const {
    RectTransform& t = item.Transform();
    const float start = static_cast<float>(index) * Stride() - m_Position;
    if (m_Vertical) {
        t.SetAnchorMin({0.5f, 1});
        t.SetAnchorMax({0.5f, 1});
        t.SetPivot({0.5f, 1});
        // Negated because y grows upward: an item starting 20 units into the view sits at y -20
        // from the top edge.
        t.SetAnchoredPosition({0, -start});
    } else {
        t.SetAnchorMin({0, 0.5f});
        t.SetAnchorMax({0, 0.5f});
        t.SetPivot({0, 0.5f});
        t.SetAnchoredPosition({start, 0});
    }
}

void RecyclingListView::UpdateShownItems() {
    const float stride = Stride();
    if (!m_Provider || stride <= 0)
        return;
    const Rect view = Transform().rect();
    const float length = m_Vertical ? view.height : view.width;
    int first = static_cast<int>(std::floor(m_Position / stride));
    // With stride 100, position 250 and length 300, first is 2 and last is 5. At position 200 last
    // is 4, since item 5 would only touch the far edge.
    int last = static_cast<int>(std::ceil((m_Position + length) / stride)) - 1;
    if (m_ItemCount != Endless) {
        first = std::max(first, 0);
        last = std::min(last, m_ItemCount - 1);
    }
    for (auto at = m_Shown.begin(); at != m_Shown.end();) {
        // An item destroyed from outside is dropped as well, so the loop below asks the provider
        // for that index again.
        if (at->first < first || at->first > last || !at->second.item) {
            Recycle(at->second);
            at = m_Shown.erase(at);
        } else {
            ++at;
        }
    }
    for (int index = first; index <= last; ++index) {
        if (!m_Shown.count(index)) {
            GameObject* item = m_Provider(*this, index);
            // An index that got no item stays unrecorded and is asked for again on the next
            // update.
            if (!item)
                continue;
            auto made = m_Made.find(item);
            m_Shown[index] = {item, made == m_Made.end() ? std::string() : made->second};
        }
        Place(*m_Shown[index].item, index);
    }
}

void RecyclingListView::Update() {
    if (!m_Snapping)
        return;
    const float deltaTime = static_cast<float>(GetWorld().Loop().Clock().DeltaTime());
    const float remaining = m_SnapTarget - m_Position;
    // The upper bound is raised to the crawl because std::clamp needs its bounds in order. With a
    // maxSpeed of 600, 200 units left gives 600, 50 left gives 300 and 5 left gives 60.
    const float speed =
        std::clamp(std::fabs(remaining) * SnapEasing, SnapCrawl, std::max(m_SnapSpeed, SnapCrawl));
    const float step = speed * deltaTime;
    // Lands exactly on the target instead of stepping past it and swinging back.
    if (std::fabs(remaining) <= step) {
        m_Position = m_SnapTarget;
        m_Snapping = false;
    } else {
        m_Position += remaining > 0 ? step : -step;
    }
    UpdateShownItems();
    // Comes last, so handlers see the final items and may start a new snap at once.
    if (!m_Snapping)
        onSnapFinished.Invoke();
}

} // namespace Engine
