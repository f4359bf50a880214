#pragma once

#include "engine/core/Rect.h"
#include "engine/scene/FieldList.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace KorvoFramework::UI {

using SpriteAsset = std::shared_ptr<const Engine::Sprite>;

// A maskable graphic that draws a sprite as a mesh of its own making (a plain quad here;
// subclasses shape it), with the layout values of its sprite and a raycast filter that
// subclasses narrow.
class BaseImage : public Engine::MeshGraphic {
public:
    const SpriteAsset& sprite() const { return m_Sprite; }
    void SetSprite(SpriteAsset sprite);
    // The sprite drawn: the override while one is set, else the sprite.
    const SpriteAsset& overrideSprite() const { return m_OverrideSprite ? m_OverrideSprite : m_Sprite; }
    void SetOverrideSprite(SpriteAsset sprite);
    std::shared_ptr<const Engine::Texture> mainTexture() const override;
    // The drawn sprite's pixels per unit against the canvas's 100.
    float pixelsPerUnit() const;

    float minWidth() const { return 0; }
    float preferredWidth() const;
    float flexibleWidth() const { return -1; }
    float minHeight() const { return 0; }
    float preferredHeight() const;
    float flexibleHeight() const { return -1; }
    int layoutPriority() const { return 0; }

    // Inside the rectangle and passing the raycast filter.
    bool HitTest(Engine::Vector2 world) const override;
    // The raycast filter: whether a world point inside the rectangle counts as a hit.
    virtual bool IsRaycastLocationValid(Engine::Vector2 world) const;

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        Engine::Graphic::DeclareFields(fields);
        fields.Add("m_Sprite", &BaseImage::m_Sprite);
        fields.Add("m_OverrideSprite", &BaseImage::m_OverrideSprite);
    }

protected:
    void OnPopulateMesh(Engine::UIMesh& mesh) const override;
    // The texture coordinates at a point of the rectangle: linear over the drawn sprite's
    // part of its texture (the whole texture range without a sprite).
    Engine::Vector2 UvAt(Engine::Vector2 local) const;

private:
    SpriteAsset m_Sprite;
    SpriteAsset m_OverrideSprite;
};

} // namespace KorvoFramework::UI
