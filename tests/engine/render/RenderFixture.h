#pragma once

#include "engine/core/MainLoop.h"
#include "engine/core/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"

#include <SDL_pixels.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Image;
class Text;

// A headless loop drawing offscreen at the reference 720 × 1280 onto a canvas that the
// reference size fits exactly, so canvas units are target pixels (with y turned over).
class RenderFixture : public ::testing::Test {
protected:
    RenderFixture();
    ~RenderFixture() override;

    // A sprite from a PNG written for the test, coloured pixel by pixel (0xRRGGBB).
    std::shared_ptr<const Sprite> MakeSprite(const std::string& name, int width, int height,
                                             const std::function<std::uint32_t(int x, int y)>& color);
    std::shared_ptr<const Sprite> SolidSprite(const std::string& name, std::uint32_t rgb);

    // A child of `parent` (the canvas when null) whose rectangle is `rect` in the parent's
    // units, counted from the parent's bottom-left corner.
    GameObject* Place(const std::string& name, Rect rect, GameObject* parent = nullptr);
    Image* AddImage(const std::string& name, Rect rect, std::shared_ptr<const Sprite> sprite,
                    GameObject* parent = nullptr);
    Text* AddText(const std::string& name, Rect rect, const std::string& text, float fontSize);

    // The drawn colour at a canvas point (y upward), or the pixels of a canvas rectangle.
    SDL_Color PixelAt(float x, float y) const;
    std::vector<SDL_Color> PixelsIn(Rect rect) const;

    MainLoop loop{ClockKind::Virtual};
    Renderer& renderer = loop.Service<Renderer>();
    GameObject* canvas = nullptr;
    std::filesystem::path folder;
};

// Channel-wise closeness, for blends and filtered edges.
::testing::AssertionResult ColorNear(SDL_Color actual, std::uint32_t rgb, int tolerance = 8);

} // namespace Engine
