/*
 * Checks when the cache hands out a scaled copy of a texture, when it returns null instead, and
 * when it drops a copy. The tests play the part of a renderer: Get calls stand for the draws of a
 * frame and EndFrame closes it, so the number and order of these calls decide each result.
 */
#include "engine/render/ScaledTextureCache.h"
#include "engine/render/RenderTarget.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

class ScaledTextureCacheTest : public ::testing::Test {
protected:
    ScaledTextureCacheTest() {
        // A 4 × 4 texture: red on the left half, blue on the right.
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch)[x] =
                    x < 2 ? 0xFFFF0000 : 0xFF0000FF;
        source = SDL_CreateTextureFromSurface(target.Renderer(), pixels);
        SDL_FreeSurface(pixels);
    }
    // Runs before the members are destroyed, so the renderer that the texture belongs to still
    // exists.
    ~ScaledTextureCacheTest() override { SDL_DestroyTexture(source); }

    // Must stay declared before the cache, which is built from its renderer; members are destroyed
    // in reverse order, so the cache goes first.
    RenderTarget target{{RenderTargetKind::Offscreen, 64, 64}};
    ScaledTextureCache cache{target.Renderer()};
    SDL_Texture* source = nullptr;
    const SDL_Rect whole{0, 0, 4, 4};
};

TEST_F(ScaledTextureCacheTest, ACopyIsMadeForASizeAskedForOnTwoFramesInARow) {
    EXPECT_EQ(cache.Get(source, whole, 40, 20), nullptr) << "the first frame draws the texture itself";
    cache.EndFrame();
    SDL_Texture* copy = cache.Get(source, whole, 40, 20);
    ASSERT_NE(copy, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(copy, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
    cache.EndFrame();
    EXPECT_EQ(cache.Get(source, whole, 40, 20), copy) << "kept while it is used";

    // The copy shows the texture scaled: red left, blue right.
    const SDL_Rect placed{0, 0, 40, 20};
    SDL_RenderCopy(target.Renderer(), copy, nullptr, &placed);
    const std::vector<SDL_Color> row = target.ReadPixels(0, 10, 40, 1);
    // Each source pixel becomes 10 columns wide. Columns 2 and 37 lie in the outermost ones, far
    // from the colour change at column 20, so exact values can be expected.
    EXPECT_EQ(row[2].r, 255);
    EXPECT_EQ(row[2].b, 0);
    EXPECT_EQ(row[37].r, 0);
    EXPECT_EQ(row[37].b, 255);
}

TEST_F(ScaledTextureCacheTest, ASizeThatChangesEveryFrameIsNeverCopiedAndUnusedCopiesGo) {
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_EQ(cache.Get(source, whole, 20 + frame, 20 + frame), nullptr) << frame;
        cache.EndFrame();
    }
    cache.Get(source, whole, 8, 8);
    cache.EndFrame();
    ASSERT_NE(cache.Get(source, whole, 8, 8), nullptr);
    cache.EndFrame(3);
    // Three frames that do not use it.
    cache.EndFrame(3);
    cache.EndFrame(3);
    // The first EndFrame(3) closed the frame that used the copy, and two idle frames have
    // followed. The third idle frame, next, removes it.
    EXPECT_EQ(cache.Size(), 1u);
    cache.EndFrame(3);
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Get(source, whole, 8, 8), nullptr) << "gone, so it starts over";
}

TEST_F(ScaledTextureCacheTest, CopiesStopAtThePixelCap) {
    // Two copies of a little under half the cap fit; a third does not.
    const int side =
        static_cast<int>(std::sqrt(static_cast<double>(ScaledTextureCache::MaximumPixels) / 2.2));
    // The first round only makes the sizes known and the second asks again, which is when copies
    // are made. Each takes about 1 / 2.2 = 45% of the cap: two need 91%, three would need 136%.
    // The widths differ by a pixel so that they count as separate sizes.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i)
            cache.Get(source, whole, side + i, side);
        cache.EndFrame();
    }
    // Asks once more in a third frame: the two copies must still be there and the third size still
    // refused.
    int made = 0;
    for (int i = 0; i < 3; ++i)
        made += cache.Get(source, whole, side + i, side) != nullptr;
    EXPECT_EQ(made, 2);
}

} // namespace
} // namespace Engine
