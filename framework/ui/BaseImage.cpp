/*
 * Draws a sprite as a mesh and answers layout and hit queries from it. Everything reads the sprite
 * through overrideSprite(), so setting an override changes the texture, the sizes and the texture
 * coordinates together. OnPopulateMesh takes its coordinates from UvAt, which subclasses can share
 * for other shapes.
 */
#include "framework/ui/BaseImage.h"

#include "engine/scene/RectTransform.h"

namespace KorvoFramework::UI {
namespace {

constexpr float CanvasPixelsPerUnit = 100;

} // namespace

void BaseImage::SetSprite(SpriteAsset sprite) {
    // Compares pointers, so setting the same sprite again does not mark the graphic as changed.
    if (sprite == m_Sprite)
        return;
    m_Sprite = std::move(sprite);
    Changed();
}

void BaseImage::SetOverrideSprite(SpriteAsset sprite) {
    if (sprite == m_OverrideSprite)
        return;
    m_OverrideSprite = std::move(sprite);
    Changed();
}

std::shared_ptr<const Engine::Texture> BaseImage::mainTexture() const {
    return overrideSprite() ? overrideSprite()->texture : nullptr;
}

// A sprite with 200 pixels per unit gives 2; without a sprite the ratio is 1.
float BaseImage::pixelsPerUnit() const {
    return overrideSprite() ? overrideSprite()->pixelsPerUnit / CanvasPixelsPerUnit : 1;
}

float BaseImage::preferredWidth() const {
    return overrideSprite() ? overrideSprite()->NativeSize().x : 0;
}

float BaseImage::preferredHeight() const {
    return overrideSprite() ? overrideSprite()->NativeSize().y : 0;
}

bool BaseImage::HitTest(Engine::Vector2 world) const {
    // The rectangle is tested first, so the filter is asked only about points inside it.
    return Engine::Graphic::HitTest(world) && IsRaycastLocationValid(world);
}

bool BaseImage::IsRaycastLocationValid(Engine::Vector2) const {
    return true;
}

void BaseImage::OnPopulateMesh(Engine::UIMesh& mesh) const {
    const Engine::Rect area = Transform().rect();
    const Engine::Color color = DrawColor();
    auto corner = [&](Engine::Vector2 at) { return mesh.Add(at, UvAt(at), color); };
    const Engine::Vector2 min = area.Min();
    const Engine::Vector2 max = area.Max();
    // The corners go round from lower left to upper left, upper right and lower right.
    mesh.AddQuad(corner(min), corner({min.x, max.y}), corner(max), corner({max.x, min.y}));
}

Engine::Vector2 BaseImage::UvAt(Engine::Vector2 local) const {
    const Engine::Rect area = Transform().rect();
    Engine::Vector2 uvMin{0, 0};
    Engine::Vector2 uvMax{1, 1};
    const SpriteAsset& drawn = overrideSprite();
    // A texture with a zero side would cause a division by zero below, so it keeps the full 0 to 1
    // range.
    if (drawn && drawn->texture && drawn->texture->size.x > 0 && drawn->texture->size.y > 0) {
        const Engine::Vector2 size = drawn->texture->size;
        // A part at x 64, 64 wide, in a texture 256 wide spans 0.25 to 0.5 across.
        uvMin = {drawn->rect.x / size.x, drawn->rect.y / size.y};
        uvMax = {(drawn->rect.x + drawn->rect.width) / size.x, (drawn->rect.y + drawn->rect.height) / size.y};
    }
    const float across = area.width > 0 ? (local.x - area.x) / area.width : 0;
    const float up = area.height > 0 ? (local.y - area.y) / area.height : 0;
    // Texture rows count downward, the rectangle's upward.
    return {uvMin.x + across * (uvMax.x - uvMin.x), uvMax.y - up * (uvMax.y - uvMin.y)};
}

} // namespace KorvoFramework::UI
