#include "engine/input/InputSystem.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

// A real window on SDL's offscreen video driver: the window path (its framebuffer, its
// events) without a display.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        renderer.Open({RenderTargetKind::Window, 360, 640});
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        // The reference area's top-right quarter, whatever the window's shape.
        GameObject* corner = GameObject::Create("Corner", canvas);
        RectTransform& t = corner->Transform();
        t.SetAnchorMin({0.5f, 0.5f});
        t.SetAnchorMax({0.5f, 0.5f});
        t.SetPivot({0, 0});
        t.SetAnchoredPosition({0, 0});
        t.SetSizeDelta({360, 640});
        corner->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    }

    SDL_Color Pixel(int x, int y) const { return renderer.Target()->ReadPixels(x, y, 1, 1)[0]; }

    MainLoop loop{ClockKind::Virtual};
    Renderer& renderer = loop.Service<Renderer>();
    InputSystem& input = loop.Service<InputSystem>();
};

TEST_F(WindowTest, AWindowDrawsWithTheSoftwareRendererAndFollowsItsNewSize) {
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(renderer.Target()->Renderer(), &info), 0);
    EXPECT_STREQ(info.name, "software");
    loop.RunFrame();
    EXPECT_EQ(loop.Service<Screen>().Size(), Vector2(360, 640));
    EXPECT_EQ(Pixel(270, 160).r, 255);
    EXPECT_EQ(Pixel(90, 160).r, 0);

    // Twice as wide: the reference area keeps its height and sits in the middle.
    SDL_SetWindowSize(renderer.Target()->Window(), 720, 640);
    const std::int64_t drawn = renderer.DrawnFrames();
    loop.RunFrame();
    EXPECT_EQ(loop.Service<Screen>().Size(), Vector2(720, 640));
    EXPECT_EQ(renderer.DrawnFrames(), drawn + 1);
    EXPECT_EQ(Pixel(450, 160).r, 255);
    EXPECT_EQ(Pixel(630, 160).r, 0);
    EXPECT_EQ(Pixel(330, 160).r, 0);
}

} // namespace
} // namespace Engine
