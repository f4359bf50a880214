#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/FieldList.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

namespace Engine {

// What an optional "<image>.png.json" beside a PNG says about the sprite made of it.
struct SpriteSettings {
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    float pixelsPerUnit = 100;

    static void DeclareFields(FieldList<SpriteSettings>& fields) {
        fields.Add("pivot", &SpriteSettings::pivot);
        fields.Add("border", &SpriteSettings::border);
        fields.Add("pixelsPerUnit", &SpriteSettings::pixelsPerUnit);
    }
};

// One named cell of an atlas: its rectangle in the atlas image (pixels from the top-left).
struct AtlasCell {
    std::string name;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;

    static void DeclareFields(FieldList<AtlasCell>& fields) {
        fields.Add("name", &AtlasCell::name);
        fields.Add("rect", &AtlasCell::rect);
        fields.Add("pivot", &AtlasCell::pivot);
        fields.Add("border", &AtlasCell::border);
    }
};

// A ".atlas" file: the image (a PNG beside it) and its cells.
struct AtlasFile {
    std::string texture;
    float pixelsPerUnit = 100;
    std::vector<AtlasCell> sprites;

    static void DeclareFields(FieldList<AtlasFile>& fields) {
        fields.Add("texture", &AtlasFile::texture);
        fields.Add("pixelsPerUnit", &AtlasFile::pixelsPerUnit);
        fields.Add("sprites", &AtlasFile::sprites);
    }
};

} // namespace Engine
