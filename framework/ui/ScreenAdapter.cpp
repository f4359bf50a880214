/*
 * Adjusts one UI element at start-up on full-screen iPhones, picking a single branch from the
 * flags set in the template. The changes are added to the element's current size, position or
 * padding, so a second call to ApplyFullScreenInsets would apply them twice.
 */
#include "framework/ui/ScreenAdapter.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ui/GameUIUtils.h"

namespace Tesselle::UI {
namespace {

void AddPadding(Engine::LinearLayoutGroup& group, float top, float bottom) {
    Engine::RectOffset padding = group.Padding();
    padding.top += top;
    padding.bottom += bottom;
    group.SetPadding(padding);
}

} // namespace

void ScreenAdapter::DeclareFields(Engine::FieldList<ScreenAdapter>& fields) {
    fields.Add("top", &ScreenAdapter::top);
    fields.Add("bottomBar", &ScreenAdapter::bottomBar);
    fields.Add("scrollView", &ScreenAdapter::scrollView);
}

void ScreenAdapter::Start() {
    if (GameUIUtils::IsIPhoneFullScreen())
        ApplyFullScreenInsets();
}

void ScreenAdapter::ApplyFullScreenInsets() {
    Engine::RectTransform& transform = Transform();
    // With top set, bottomBar is ignored: scrollView is tried next, and otherwise the element
    // moves by -44.
    if (!top && bottomBar) {
        // A height delta of 100 becomes 134, and the row's bottom padding takes the same 34.
        transform.SetSizeDelta(transform.sizeDelta() + Engine::Vector2{0, HomeBarHeight});
        if (auto* row = GetComponent<Engine::HorizontalLayoutGroup>())
            AddPadding(*row, 0, HomeBarHeight);
    } else if (scrollView) {
        // If the scroll rect, its content or the column is missing, nothing changes.
        auto* scroll = GetComponent<Engine::ScrollRect>();
        Engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
        if (auto* column = content ? content->GetComponent<Engine::VerticalLayoutGroup>() : nullptr)
            AddPadding(*column, NotchHeight, HomeBarHeight);
    } else {
        transform.SetAnchoredPosition(transform.anchoredPosition() +
                                      Engine::Vector2{0, top ? -NotchHeight : HomeBarHeight});
    }
}

} // namespace Tesselle::UI
