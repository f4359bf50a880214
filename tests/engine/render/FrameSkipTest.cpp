/*
 * Checks that the renderer draws a frame only when the visible result changes, and that Screenshot
 * writes the drawn frame to a PNG. The first test compares the DrawnFrames counter before and
 * after runs of frames; the others read the saved file back or expect an exception.
 */
#include "RenderFixture.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

#include <SDL_image.h>

#include <stdexcept>

namespace Engine {
namespace {

constexpr std::uint32_t Red = 0xFF0000;

class FrameSkipTest : public RenderFixture {};

TEST_F(FrameSkipTest, AFrameIsDrawnOnlyWhenSomethingVisibleChanged) {
    Image* image = AddImage("Block", {100, 100, 100, 100}, SolidSprite("red", Red));
    loop.RunFrame();
    ASSERT_EQ(renderer.DrawnFrames(), 1);
    loop.RunFrames(30);
    EXPECT_EQ(renderer.DrawnFrames(), 1) << "an idle scene is not drawn again";

    struct Change {
        const char* name;
        std::function<void()> make;
    };
    // Run in order on the same image, so the changes add up: the move acts on a block already half
    // transparent, and the resize comes when it is already hidden.
    const Change changes[] = {
        {"a colour",
         [&] {
             image->SetColor({1, 1, 1, 0.5f});
         }},
        {"a move",
         [&] {
             image->Transform().SetAnchoredPosition({120, 100});
         }},
        {"a fill",
         [&] {
             image->SetType(ImageType::Filled);
             image->SetFillAmount(0.5f);
         }},
        {"a hidden object", [&] { image->GetGameObject().SetActive(false); }},
        {"a new target size",
         [&] {
             renderer.Open({RenderTargetKind::Offscreen, 360, 640});
         }},
    };
    for (const Change& change : changes) {
        // Taken anew for each change, so the limits below count only the frames drawn for this one
        // out of the ten run.
        const std::int64_t before = renderer.DrawnFrames();
        change.make();
        loop.RunFrames(10);
        // One frame for the change; the layout may settle in a second one.
        EXPECT_GE(renderer.DrawnFrames(), before + 1) << change.name;
        EXPECT_LE(renderer.DrawnFrames(), before + 2) << change.name;
    }
}

TEST_F(FrameSkipTest, AScreenshotSavesTheFrameAsPng) {
    AddImage("Block", {100, 100, 100, 100}, SolidSprite("red", Red));
    loop.RunFrame();
    const std::filesystem::path file = folder / "shot.png";
    renderer.Screenshot(file.string());
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    // Conversion fixes the layout whatever the PNG loads as: alpha in the top byte, then red,
    // green and blue, as the shifts below expect.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->w, 720);
    EXPECT_EQ(pixels->h, 1280);
    auto at = [&](int x, int y) {
        const Uint32 p =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch)[x];
        return SDL_Color{static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p),
                         static_cast<Uint8>(p >> 24)};
    };
    // Rows of the saved image run from the top while scene heights run from the bottom, so height
    // 150 is row 1130.
    EXPECT_TRUE(ColorNear(at(150, 1280 - 150), Red));
    EXPECT_EQ(at(150, 1280 - 150).a, 255) << "screenshots are opaque";
    EXPECT_TRUE(ColorNear(at(10, 10), 0x000000));
    SDL_FreeSurface(pixels);

    // The folder "missing" was never made, so the file cannot be written and the call must throw.
    EXPECT_THROW(renderer.Screenshot((folder / "missing" / "shot.png").string()), std::runtime_error);
}

TEST_F(FrameSkipTest, WithoutATargetNothingIsDrawnAndThereIsNoScreenshot) {
    AddImage("Block", {100, 100, 100, 100}, SolidSprite("red", Red));
    // With no target the loop still runs its frames, but the counter stays at 0 and there is
    // nothing to save.
    renderer.Open({RenderTargetKind::None});
    loop.RunFrames(5);
    EXPECT_EQ(renderer.DrawnFrames(), 0);
    EXPECT_THROW(renderer.Screenshot((folder / "none.png").string()), std::runtime_error);
}

} // namespace
} // namespace Engine
