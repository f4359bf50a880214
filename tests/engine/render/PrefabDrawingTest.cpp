#include "RenderFixture.h"

#include "engine/assets/AssetSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"

#include <algorithm>
#include <filesystem>

namespace Engine {
namespace {

// The panel of tests/engine/render/fixtures/Prefabs/ScorePanel.prefab, 600 × 300, centred on
// the canvas: a red block at its top-left, a title beside it, a half-filled green bar below.
class PrefabDrawingTest : public RenderFixture {
protected:
    PrefabDrawingTest() {
        RegisterUiComponents(loop.Service<ComponentRegistry>());
        assets.SetRoot(std::filesystem::path(TESSELLE_SOURCE_DIR) / "tests/engine/render/fixtures");
    }

    AssetSystem& assets = loop.Service<AssetSystem>();
};

TEST_F(PrefabDrawingTest, APrefabDrawsItsSpriteTextAndFillWhereItPlacesThem) {
    Task<GameObject*> made = assets.InstantiateAsync("Assets/Prefabs/ScorePanel.prefab", canvas);
    ASSERT_TRUE(loop.RunUntil([&] { return made.IsCompleted(); }, 30));
    ASSERT_NE(made.GetResult(), nullptr);
    loop.RunFrame();

    // The panel spans canvas x 60..660, y 490..790.
    EXPECT_TRUE(ColorNear(PixelAt(130, 720), 0xFF0000)) << "the red block is red";
    EXPECT_TRUE(ColorNear(PixelAt(70, 720), 0x000000)) << "and only where it is";

    const std::vector<SDL_Color> title = PixelsIn({200, 670, 440, 100});
    EXPECT_GT(std::count_if(title.begin(), title.end(), [](SDL_Color c) { return c.r + c.g + c.b > 60; }),
              500)
        << "the title drew glyphs";

    // The bar spans x 80..640; filled to one half, its right half stays empty.
    EXPECT_TRUE(ColorNear(PixelAt(100, 540), 0x00FF00));
    EXPECT_TRUE(ColorNear(PixelAt(355, 540), 0x00FF00));
    EXPECT_TRUE(ColorNear(PixelAt(365, 540), 0x000000));
    EXPECT_TRUE(ColorNear(PixelAt(630, 540), 0x000000));
}

} // namespace
} // namespace Engine
