#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/FieldList.h"
#include "engine/ui/Texture.h"

#include <memory>
#include <string>

namespace Engine {

// Pixels kept unscaled at each edge when a sliced image stretches its sprite.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;

    static void DeclareFields(FieldList<SpriteBorder>& fields) {
        fields.Add("left", &SpriteBorder::left);
        fields.Add("bottom", &SpriteBorder::bottom);
        fields.Add("right", &SpriteBorder::right);
        fields.Add("top", &SpriteBorder::top);
    }
};

// A picture: a rectangle of a texture (the whole of a PNG, or one cell of an atlas).
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    // Pixels inside the texture, from its top-left corner (the way image files count).
    Rect rect;
    // The sprite's own origin, as fractions of its size from its bottom-left corner.
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    // Texture pixels per canvas unit at native size: 100 pixels show as 100 units.
    float pixelsPerUnit = 100;

    // The size it shows at when an image is set to its native size.
    Vector2 NativeSize() const { return rect.Size() * (100.0f / pixelsPerUnit); }
};

template <> inline constexpr bool IsAssetType<Sprite> = true;

} // namespace Engine
