/*
 * Checks how a canvas maps its units to the screen and how canvases are ordered for drawing. The
 * tests change the screen size, the camera, the render mode or the parent, run a frame where the
 * layout has to catch up, and compare converted points. Screen(...) turns an offset from the
 * screen's centre into a screen point, while plain screen coordinates count pixels from the
 * bottom-left.
 */
#include "UiScene.h"

#include "engine/scene/Screen.h"

namespace Engine {
namespace {

// Compares within 0.01 per axis to allow for float rounding; what labels the check when it fails.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
}

class CanvasTest : public UiScene {};

TEST_F(CanvasTest, TheScalerFitsTheReferenceAreaIntoEveryScreenByExpanding) {
    struct Case {
        Vector2 screen;
        float scale;
        Vector2 canvasSize;
    };
    // The scale is the smaller of width / 720 and height / 1280, and the canvas is the screen
    // divided by it. For 1080 × 2400 that is min(1.5, 1.875) = 1.5, giving 720 × 1600; for 1536 ×
    // 2048 it is min(2.13, 1.6) = 1.6, giving 960 × 1280.
    const Case cases[] = {
        {{720, 1280}, 1, {720, 1280}},
        {{1080, 2400}, 1.5f, {720, 1600}}, // a tall phone: taller canvas
        {{1536, 2048}, 1.6f, {960, 1280}}, // a tablet: wider canvas
        {{360, 640}, 0.5f, {720, 1280}},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    for (const Case& c : cases) {
        // Qualified because the bare name Screen is the fixture's point helper here.
        loop.Service<Engine::Screen>().SetSize(c.screen);
        loop.RunFrame();
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
        EXPECT_EQ(canvas->Transform().rect().Size(), c.canvasSize);
        // A corner-anchored element stays in its corner of the screen.
        GameObject* corner = MakeElement(canvas->GetGameObject(), "Corner", {}, {100, 100});
        // With anchors and pivot at (1, 1) and no offset, the element's top-right corner, index 2
        // of WorldCorners, must land on the screen's.
        corner->Transform().SetAnchorMin({1, 1});
        corner->Transform().SetAnchorMax({1, 1});
        corner->Transform().SetPivot({1, 1});
        ExpectNear(canvas->WorldToScreen(corner->Transform().WorldCorners()[2]), c.screen,
                   "top-right corner");
        // One canvas serves the whole table, so the corner is removed before the next size.
        Destroy(*corner);
    }
}

TEST_F(CanvasTest, ConvertsBetweenScreenWorldAndLocalThroughItsCamera) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeElement(canvas->GetGameObject(), "Panel", {100, -200}, {300, 300});
    panel->Transform().SetLocalScale({2, 2});

    ExpectNear(canvas->ScreenToLocal(panel->Transform(), Screen({100, -200})), {0, 0}, "its pivot");
    // 20 pixels right of the pivot are 10 local units, because the panel is scaled by 2.
    ExpectNear(canvas->ScreenToLocal(panel->Transform(), Screen({120, -200})), {10, 0}, "scaled twice");
    ExpectNear(EventSystem::ScreenPointOf(panel->Transform()), Screen({100, -200}), "its centre");

    // The camera moves and the canvas follows it: screen points stay where they were.
    camera->Transform().SetPosition({500, 500});
    loop.RunFrame();
    ExpectNear(EventSystem::ScreenPointOf(panel->Transform()), Screen({100, -200}), "after the camera moved");
    // The camera's (500, 500) plus the panel's offset (100, -200).
    ExpectNear(panel->Transform().Position(), {600, 300}, "world space moved with the camera");
    ExpectNear(canvas->ScreenToWorld(Screen({0, 0})), {500, 500}, "the screen's centre is the camera's");
}

TEST_F(CanvasTest, WithoutACameraTheCanvasLiesStraightOverTheScreen) {
    Canvas* canvas = MakeCanvas("Overlay");
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    GameObject* panel = MakeElement(canvas->GetGameObject(), "Panel", {0, 0}, {100, 100});
    ExpectNear(panel->Transform().Position(), {360, 640}, "world units are pixels from the bottom-left");
    ExpectNear(EventSystem::ScreenPointOf(panel->Transform()), {360, 640}, "on screen");
}

TEST_F(CanvasTest, ARootCanvasUnderAPlainParentStillCoversTheScreen) {
    GameObject* uiRoot = GameObject::Create("UIRoot");
    uiRoot->Transform().SetAnchoredPosition({1000, 1000});
    Canvas* canvas = MakeCanvas("Canvas_Default");
    // The parent's (1000, 1000) offset must not shift the canvas. With no canvas above it, it
    // still counts as a root.
    canvas->Transform().SetParent(&uiRoot->Transform(), false);
    loop.RunFrame();
    EXPECT_TRUE(canvas->IsRootCanvas());
    ExpectNear(canvas->WorldToScreen(canvas->Transform().WorldCorners()[0]), {0, 0},
               "bottom-left of the screen");
}

TEST_F(CanvasTest, ANestedCanvasSortsOnItsOwnOnlyWhenItOverridesSorting) {
    Canvas* outer = MakeCanvas("Outer", "Default");
    Canvas* inner = MakeCanvas("Inner", "Top");
    inner->Transform().SetParent(&outer->Transform(), false);
    loop.RunFrame();
    EXPECT_FALSE(inner->IsRootCanvas());
    // Until it overrides sorting, the inner canvas's own layer has no effect and it gets no entry
    // in the sorted list.
    EXPECT_EQ(&inner->SortingCanvas(), outer);
    auto canvases = loop.Service<UiSystem>().SortedCanvases();
    ASSERT_EQ(canvases.size(), 1u);
    inner->SetOverrideSorting(true);
    canvases = loop.Service<UiSystem>().SortedCanvases();
    ASSERT_EQ(canvases.size(), 2u);
    // The list runs from bottom to top, so the last entry is in front.
    EXPECT_EQ(canvases.back(), inner) << "its own Top layer draws above";
}

} // namespace
} // namespace Engine
