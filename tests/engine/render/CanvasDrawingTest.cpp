/*
 * Draws small scenes offscreen and reads pixels back to check draw order, clipping, scaling,
 * camera placement and particles. Each test builds objects on the canvas and loop of
 * RenderFixture, runs frames so that layout and drawing happen, and only then samples colours.
 * Places are chosen well inside or just outside an edge, so that a wrong order or size changes the
 * colour found.
 */
#include "RenderFixture.h"

#include "engine/scene/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SortingLayers.h"

namespace Engine {
namespace {

// Written as 0xRRGGBB. Black is what the tests expect where nothing is drawn.
constexpr std::uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, Black = 0x000000;

class CanvasDrawingTest : public RenderFixture {};

TEST_F(CanvasDrawingTest, ALaterSortingLayerDrawsOverAnEarlierOneWhateverTheHierarchy) {
    // The order of this list is the drawing order: "Popup" goes over "Default", although the popup
    // canvas is created before the late one.
    loop.Service<SortingLayers>().SetLayers({"Default", "Popup"});
    GameObject* popup = GameObject::Create("PopupCanvas");
    popup->AddComponent<Canvas>()->SetSortingLayerName("Popup");
    popup->AddComponent<CanvasScaler>();
    GameObject* late = GameObject::Create("LateCanvas");
    late->AddComponent<Canvas>();
    late->AddComponent<CanvasScaler>();
    AddImage("OnPopup", {100, 100, 100, 100}, SolidSprite("red", Red), popup);
    AddImage("OnLate", {100, 100, 100, 100}, SolidSprite("green", Green), late);
    // Inside one canvas, later siblings draw over earlier ones.
    AddImage("First", {300, 100, 100, 100}, SolidSprite("blue", Blue));
    // Covers only the left half of "First": x 325 shows the later sibling, x 375 what is left of
    // the earlier one.
    AddImage("Second", {300, 100, 50, 100}, SolidSprite("green", Green));
    loop.RunFrame();
    EXPECT_TRUE(ColorNear(PixelAt(150, 150), Red));
    EXPECT_TRUE(ColorNear(PixelAt(325, 150), Green));
    EXPECT_TRUE(ColorNear(PixelAt(375, 150), Blue));

    popup->GetComponent<Canvas>()->SetSortingLayerName("Default");
    loop.RunFrame();
    EXPECT_TRUE(ColorNear(PixelAt(150, 150), Green)) << "same layer: the later canvas in the hierarchy wins";
}

TEST_F(CanvasDrawingTest, AMaskClipsWhatIsBelowItAndAnInactiveObjectIsNotDrawn) {
    GameObject* viewport = Place("Viewport", {100, 100, 200, 100});
    viewport->AddComponent<RectMask2D>();
    // Larger than the viewport on every side, so the samples at x 90 and y 210, just outside the
    // mask, would be red if nothing clipped it.
    AddImage("Content", {-50, -50, 400, 300}, SolidSprite("red", Red), viewport);
    Image* hidden = AddImage("Hidden", {500, 500, 100, 100}, SolidSprite("green", Green));
    hidden->GetGameObject().SetActive(false);
    loop.RunFrame();
    EXPECT_TRUE(ColorNear(PixelAt(200, 150), Red));
    EXPECT_TRUE(ColorNear(PixelAt(90, 150), Black));
    EXPECT_TRUE(ColorNear(PixelAt(200, 210), Black));
    EXPECT_TRUE(ColorNear(PixelAt(550, 550), Black));

    viewport->Transform().SetSizeDelta({0, 100});
    loop.RunFrame();
    EXPECT_TRUE(ColorNear(PixelAt(100, 150), Black)) << "a mask of no width shows nothing";
}

TEST_F(CanvasDrawingTest, TheReferenceAreaFitsTheTargetAndTheCanvasGrowsTheOtherWay) {
    struct Case {
        const char* name;
        int width, height;
        // Where the canvas's centre and its 100-unit square land on the target, in pixels.
        float centreX, centreY, square;
    };
    // The reference area is 720 by 1280, and the scale is the smaller of the two ratios. At 1440
    // by 1280 they are 2 and 1, so the square stays 100 pixels and the canvas widens, moving its
    // centre to 720.
    const Case cases[] = {
        {"half size", 360, 640, 180, 320, 50},
        {"wider than the reference", 1440, 1280, 720, 640, 100},
        {"taller than the reference", 720, 1600, 360, 800, 100},
    };
    Image* square = AddImage("Square", {0, 0, 100, 100}, SolidSprite("red", Red));
    RectTransform& t = square->Transform();
    // Anchors and pivot in the middle keep the square centred however the canvas grows, so its
    // position shows where the canvas's centre lands.
    t.SetAnchorMin({0.5f, 0.5f});
    t.SetAnchorMax({0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetAnchoredPosition({0, 0});
    for (const Case& c : cases) {
        renderer.Open({RenderTargetKind::Offscreen, c.width, c.height});
        loop.RunFrame();
        RenderTarget& target = *renderer.Target();
        auto pixel = [&](float x, float y) {
            return target.ReadPixels(static_cast<int>(x), static_cast<int>(y), 1, 1)[0];
        };
        // Two pixels either side of the edge keep rounding out of the result: a 50-pixel square is
        // sampled 23 and 27 pixels from its centre.
        const float inside = c.square / 2 - 2, outside = c.square / 2 + 2;
        EXPECT_TRUE(ColorNear(pixel(c.centreX - inside, c.centreY + inside), Red)) << c.name;
        EXPECT_TRUE(ColorNear(pixel(c.centreX + inside, c.centreY - inside), Red)) << c.name;
        EXPECT_TRUE(ColorNear(pixel(c.centreX + outside, c.centreY), Black)) << c.name;
        EXPECT_TRUE(ColorNear(pixel(c.centreX, c.centreY - outside), Black)) << c.name;
    }
}

TEST_F(CanvasDrawingTest, ACanvasSeenByACameraIsDrawnWhereTheCameraLooks) {
    GameObject* eye = GameObject::Create("Camera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetBackgroundColor(Color::FromRgb(0x202020));
    Canvas* view = canvas->GetComponent<Canvas>();
    // From here the camera decides where the canvas appears and what colour lies behind it.
    view->SetRenderMode(RenderMode::ScreenSpaceCamera);
    view->SetWorldCamera(camera);
    AddImage("Corner", {0, 0, 100, 100}, SolidSprite("red", Red));
    loop.RunFrame();
    EXPECT_TRUE(ColorNear(PixelAt(50, 50), Red));
    EXPECT_TRUE(ColorNear(PixelAt(300, 300), 0x202020)) << "the camera's background fills the rest";
}

TEST_F(CanvasDrawingTest, AParticleBurstDrawsWhileItPlays) {
    GameObject* burst = Place("Burst", {360, 640, 0, 0});
    burst->AddComponent<ParticleSystem>();
    loop.RunFrames(3);
    // A 400 by 400 area centred on the burst at (360, 640). Bright pixels are counted, so the test
    // does not depend on where single particles fly.
    const std::vector<SDL_Color> pixels = PixelsIn({160, 440, 400, 400});
    EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [](SDL_Color c) { return c.r > 200 && c.g > 200; }),
              200);
}

} // namespace
} // namespace Engine
