#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

// Bleeds `pixels` (ARGB, row by row) in a surface whose rows are one pixel longer than the
// image, and returns them with each row's spare pixel, which must come back untouched.
std::vector<Uint32> Bleed(int width, int height, const std::vector<Uint32>& pixels) {
    constexpr Uint32 Spare = 0xDEADBEEF;
    const int pitch = width + 1;
    std::vector<Uint32> memory(static_cast<std::size_t>(pitch * height), Spare);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            memory[static_cast<std::size_t>(y * pitch + x)] = pixels[static_cast<std::size_t>(y * width + x)];
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        memory.data(), width, height, 32, pitch * static_cast<int>(sizeof(Uint32)), SDL_PIXELFORMAT_ARGB8888);
    EXPECT_NE(surface, nullptr) << SDL_GetError();
    if (surface) {
        TextureCache::BleedEdges(*surface);
        SDL_FreeSurface(surface);
    }
    std::vector<Uint32> bled;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            bled.push_back(memory[static_cast<std::size_t>(y * pitch + x)]);
        EXPECT_EQ(memory[static_cast<std::size_t>(y * pitch + width)], Spare) << "row " << y;
    }
    return bled;
}

TEST(TextureCacheTest, TransparentPixelsTakeTheAverageColourOfTheirVisibleNeighbours) {
    // An opaque orange end and a half-transparent blue one: the pixels next to them take
    // their colours in the first pass, the middle one the mean of those in the second
    // (rounded down); all three stay fully transparent. The visible ones do not change.
    EXPECT_EQ(Bleed(5, 1, {0xFFC86400, 0, 0, 0, 0x800000FF}),
              (std::vector<Uint32>{0xFFC86400, 0x00C86400, 0x0064327F, 0x000000FF, 0x800000FF}));
}

TEST(TextureCacheTest, ColourSpreadsTwoPixelsDeepDiagonalsIncludedAndNoFurther) {
    // One opaque corner. A pixel coloured by a pass lends only from the next pass on, so the
    // far corner, whose only coloured neighbour got its colour in the last pass, keeps its own.
    constexpr Uint32 C = 0x00102030;
    const std::vector<Uint32> before = {
        0xFF102030, 0, 0, 0, //
        0,          0, 0, 0, //
        0,          0, 0, 0, //
        0,          0, 0, 0x00ABCDEF,
    };
    const std::vector<Uint32> after = {
        0xFF102030, C, C, 0, //
        C,          C, C, 0, //
        C,          C, C, 0, //
        0,          0, 0, 0x00ABCDEF,
    };
    EXPECT_EQ(Bleed(4, 4, before), after);
}

} // namespace
} // namespace Engine
