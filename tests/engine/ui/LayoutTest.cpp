/*
 * Checks how vertical and horizontal groups and a content size fitter place and size the elements
 * under a canvas. A test builds its elements, runs the loop so that layout takes place, then reads
 * the rectangles back, mostly through FromTopLeft. Placement is read after a frame, so a changed
 * setting needs another RunFrame before the next check.
 */
#include "UiScene.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {
namespace {

class LayoutTest : public UiScene {
protected:
    // A child's rectangle in its parent's space, as (left, top, width, height) with y downward
    // from the parent's top edge: the way one reads a layout.
    static Rect FromTopLeft(const GameObject& child) {
        const RectTransform& t = child.Transform();
        const Rect parent = t.Parent()->rect();
        const Rect r = t.rect();
        const Vector2 at = t.LocalPosition();
        // Local positions grow upward, so the child's top edge is subtracted from the parent's. In
        // a 300 × 600 parent with a centred pivot the top is at 300, and a child whose top is at
        // 256 reads as 44.
        return {at.x + r.x - parent.x, parent.y + parent.height - (at.y + r.y + r.height), r.width, r.height};
    }

    Canvas* canvas = MakeCanvas("Canvas");
};

TEST_F(LayoutTest, AVerticalGroupStacksItsChildrenInsideThePaddingWithSpacing) {
    GameObject* list = MakeElement(canvas->GetGameObject(), "List", {}, {300, 600});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the checks below find A at x 10 and y 44.
    group->SetPadding({10, 20, 44, 34});
    group->SetSpacing(5);
    GameObject* a = MakeElement(*list, "A", {}, {100, 50});
    GameObject* hidden = MakeElement(*list, "Hidden", {}, {100, 50});
    GameObject* b = MakeElement(*list, "B", {}, {200, 80});
    hidden->SetActive(false);
    loop.RunFrame();

    EXPECT_EQ(FromTopLeft(*a), (Rect{10, 44, 100, 50}));
    // 99 is 44 + 50 + 5, so the hidden child adds neither its height nor a second spacing.
    EXPECT_EQ(FromTopLeft(*b), (Rect{10, 99, 200, 80})) << "inactive children take no room";
    // The widest child sets the width: 10 + 200 + 20.
    EXPECT_EQ(group->Preferred(), Vector2(230, 44 + 50 + 5 + 80 + 34));

    group->SetChildAlignment(TextAnchor::UpperCenter);
    loop.RunFrame();
    // 270 is what the padding of 10 and 20 leaves of 300, so A starts at 95.
    EXPECT_EQ(FromTopLeft(*a).x, 10 + (270 - 100) / 2.0f);
}

TEST_F(LayoutTest, AHorizontalGroupCanControlAndExpandItsChildren) {
    GameObject* row = MakeElement(canvas->GetGameObject(), "Row", {}, {400, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10);
    GameObject* a = MakeElement(*row, "A", {}, {50, 50});
    GameObject* b = MakeElement(*row, "B", {}, {50, 50});
    b->AddComponent<LayoutElement>()->SetPreferredWidth(120);
    group->SetChildControl(true, true);
    group->SetChildForceExpand(false, true);
    loop.RunFrame();
    EXPECT_EQ(FromTopLeft(*a), (Rect{0, 0, 50, 100}));
    // B's preferred 120 replaces its own width of 50, and it starts after A's 50 and the spacing
    // of 10. Expanding the height stretches both from 50 to 100.
    EXPECT_EQ(FromTopLeft(*b), (Rect{60, 0, 120, 100}));

    group->SetChildForceExpand(true, true);
    loop.RunFrame();
    // 400 − 170 − 10 = 220 left over, shared: 110 more each.
    EXPECT_EQ(FromTopLeft(*a), (Rect{0, 0, 160, 100}));
    EXPECT_EQ(FromTopLeft(*b), (Rect{170, 0, 230, 100}));
}

TEST_F(LayoutTest, AContentSizeFitterGrowsTheContentWithItsRows) {
    GameObject* content = MakeElement(canvas->GetGameObject(), "Content", {}, {400, 10});
    content->AddComponent<VerticalLayoutGroup>()->SetSpacing(10);
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i)
        MakeElement(*content, "Row", {}, {400, 100});
    loop.RunFrame();
    // Three rows and two gaps, 3 × 100 + 2 × 10, whatever the height of 10 it began with.
    EXPECT_EQ(content->Transform().rect().height, 320);
    MakeElement(*content, "Row", {}, {400, 100});
    loop.RunFrame();
    EXPECT_EQ(content->Transform().rect().height, 430);
}

TEST_F(LayoutTest, LayoutRunsOnlyWhenSomethingChanged) {
    GameObject* list = MakeElement(canvas->GetGameObject(), "List", {}, {300, 600});
    list->AddComponent<VerticalLayoutGroup>();
    MakeElement(*list, "A", {}, {100, 50});
    loop.RunFrames(3);
    // Discards the change left by building the scene, so that the check covers just the next three
    // frames.
    world.TakeVisualChange();
    loop.RunFrames(3);
    EXPECT_FALSE(world.TakeVisualChange()) << "a settled layout changes nothing, so nothing is drawn again";
}

} // namespace
} // namespace Engine
