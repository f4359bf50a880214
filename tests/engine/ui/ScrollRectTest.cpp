#include "UiScene.h"

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {
namespace {

// A 400 × 400 scroll view over 1000 units of rows, scrolling vertically.
class ScrollRectTest : public UiScene {
protected:
    ScrollRectTest() {
        GameObject* view = MakeElement(canvas->GetGameObject(), "ScrollView", {}, {400, 400});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* rows = MakeElement(*view, "Content", {}, {400, 1000});
        content = &rows->Transform();
        content->SetAnchorMin({0.5f, 1});
        content->SetAnchorMax({0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetDirections(false, true);
    }

    void Drag(Vector2 from, Vector2 to, int steps = 5) {
        events.PointerDown(Screen(from));
        for (int i = 1; i <= steps; ++i) {
            events.PointerMove(Screen(from + (to - from) * (static_cast<float>(i) / steps)));
            loop.RunFrame();
        }
        events.PointerUp(Screen(to));
    }

    Canvas* canvas = MakeCanvas("Canvas");
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentOnlyAlongItsDirections) {
    scroll->SetInertia(false);
    // The drag starts at the first step (30 up), so the content follows the other 120.
    Drag({0, 0}, {80, 150});
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 120));
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 120.0f / 600, 1e-4f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEnd) {
    scroll->SetMovementType(MovementType::Clamped);
    scroll->SetInertia(false);
    Drag({0, 0}, {0, -150}); // pulls the top edge down, past the start
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    Drag({0, -100}, {0, 190});
    Drag({0, -190}, {0, 190});
    Drag({0, -190}, {0, 190});
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 600)) << "the bottom row at the bottom edge";
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollRectTest, ElasticContentGivesWayLessThanThePullAndSpringsBack) {
    scroll->SetInertia(false);
    events.PointerDown(Screen({0, 0}));
    events.PointerMove(Screen({0, -10})); // the drag starts here
    events.PointerMove(Screen({0, -110}));
    const float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100) << "resistance past the edge";
    events.PointerUp(Screen({0, -110}));
    loop.RunFrames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    world.TakeVisualChange();
    loop.RunFrame();
    EXPECT_FALSE(world.TakeVisualChange()) << "at rest it stops moving";
}

TEST_F(ScrollRectTest, LetGoItGlidesOnAndSlowsDown) {
    Drag({0, -150}, {0, 150}, 3);
    const float released = content->anchoredPosition().y;
    loop.RunFrames(5);
    const float glided = content->anchoredPosition().y;
    EXPECT_GT(glided, released);
    loop.RunFrames(600);
    EXPECT_EQ(scroll->Velocity(), Vector2()) << "it comes to rest";
    EXPECT_LE(content->anchoredPosition().y, 600.5f);
}

TEST_F(ScrollRectTest, NormalizedPositionsMoveTheContent) {
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
}

} // namespace
} // namespace Engine
