/*
 * Sets up a canvas drawn offscreen and supplies the steps around a frame: sprites written as PNG
 * files, elements placed on the canvas, and pixels read back. Elements are placed with y upward,
 * and the readers turn y over because the target's rows run downward. Nothing here runs a frame,
 * so a test must do that between changing something and reading pixels.
 */
#include "RenderFixture.h"

#include "PlaceRect.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <stdexcept>

namespace Engine {

RenderFixture::RenderFixture() {
    std::random_device seed;
    // The random suffix keeps test processes that run at the same time from writing equally named
    // files into one folder.
    folder = std::filesystem::temp_directory_path() / ("tesselle-render-" + std::to_string(seed()));
    std::filesystem::create_directories(folder);
    // PixelAt and PixelsIn use canvas units as pixels without scaling, so this size must stay the
    // one at which the canvas scale is 1.
    renderer.Open({RenderTargetKind::Offscreen, 720, 1280});
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
}

RenderFixture::~RenderFixture() {
    // Passing an error code selects the overload that reports failure without throwing; a
    // filesystem error leaving a destructor would end the whole test run.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The name becomes the file name, so sprites within one test need different names or the later one
// overwrites the earlier one's file.
std::shared_ptr<const Sprite> RenderFixture::MakeSprite(const std::string& name, int width, int height,
                                                        const std::function<std::uint32_t(int, int)>& color) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface row may be longer than its
        // visible pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        // The callback's colour has no alpha; setting the top byte makes the pixel opaque, so
        // 0xFF0000 is stored as 0xFFFF0000.
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | color(x, y);
    }
    const std::filesystem::path file = folder / (name + ".png");
    // The result is kept until the surface is freed, so a failed save does not leak it when the
    // exception is thrown.
    const int saved = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (saved != 0)
        throw std::runtime_error(IMG_GetError());
    // This holds the file's path and size but no pixels, so the file must stay in place until it
    // has been loaded.
    auto texture = std::make_shared<Texture>(
        Texture{name, file, {static_cast<float>(width), static_cast<float>(height)}});
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    return sprite;
}

std::shared_ptr<const Sprite> RenderFixture::SolidSprite(const std::string& name, std::uint32_t rgb) {
    return MakeSprite(name, 16, 16, [rgb](int, int) { return rgb; });
}

GameObject* RenderFixture::Place(const std::string& name, Rect rect, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent ? parent : canvas);
    // This also moves anchors and pivot to the bottom-left corner; a test that changes the pivot
    // afterwards has to set the position again.
    PlaceRect(object->Transform(), rect);
    return object;
}

Image* RenderFixture::AddImage(const std::string& name, Rect rect, std::shared_ptr<const Sprite> sprite,
                               GameObject* parent) {
    Image* image = Place(name, rect, parent)->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    return image;
}

Text* RenderFixture::AddText(const std::string& name, Rect rect, const std::string& content, float fontSize) {
    Text* text = Place(name, rect)->AddComponent<Text>();
    text->SetText(content);
    text->SetFontSize(fontSize);
    text->SetColor(Color::White());
    return text;
}

SDL_Color RenderFixture::PixelAt(float x, float y) const {
    const Vector2 size = renderer.Target()->PixelSize();
    // On the 1280-high target, y = 220 reads row 1060, and fractions are cut off. y must be above
    // 0, since 0 would give row 1280, one past the last.
    return renderer.Target()->ReadPixels(static_cast<int>(x), static_cast<int>(size.y - y), 1, 1).front();
}

std::vector<SDL_Color> RenderFixture::PixelsIn(Rect rect) const {
    const Vector2 size = renderer.Target()->PixelSize();
    // The read starts at the rectangle's top edge: y = 600 with height 100 begins at row 1280 -
    // 600 - 100 = 580.
    return renderer.Target()->ReadPixels(static_cast<int>(rect.x),
                                         static_cast<int>(size.y - rect.y - rect.height),
                                         static_cast<int>(rect.width), static_cast<int>(rect.height));
}

::testing::AssertionResult ColorNear(SDL_Color actual, std::uint32_t rgb, int tolerance) {
    const int expected[] = {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                            static_cast<int>(rgb & 0xFF)};
    const int got[] = {actual.r, actual.g, actual.b};
    for (int i = 0; i < 3; ++i) {
        // The limit is inclusive: with a tolerance of 8, a difference of 8 passes and 9 fails.
        // Alpha is not compared.
        if (std::abs(expected[i] - got[i]) > tolerance) {
            std::ostringstream message;
            message << "pixel (" << got[0] << ", " << got[1] << ", " << got[2] << ") is not near ("
                    << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
            return ::testing::AssertionFailure() << message.str();
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace Engine
