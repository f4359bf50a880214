/*
 * Holds shared sprites in a list and finds them by name, one after another.
 */
#pragma once

#include "engine/scene/FieldList.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// Many named sprites cut from one texture.
class SpriteAtlas {
public:
    explicit SpriteAtlas(std::vector<std::shared_ptr<const Sprite>> sprites)
        : m_Sprites(std::move(sprites)) {}

    // The sprite of that name, or null.
    std::shared_ptr<const Sprite> GetSprite(std::string_view name) const {
        // Where names repeat, the first match wins. Entries are dereferenced unchecked, so none
        // may be null. The returned pointer shares ownership, so the sprite can outlive the atlas.
        for (const auto& sprite : m_Sprites)
            if (sprite->name == name)
                return sprite;
        return nullptr;
    }
    std::size_t SpriteCount() const { return m_Sprites.size(); }
    const std::vector<std::shared_ptr<const Sprite>>& Sprites() const { return m_Sprites; }

private:
    std::vector<std::shared_ptr<const Sprite>> m_Sprites;
};

template <> inline constexpr bool IsAssetType<SpriteAtlas> = true;

} // namespace Engine
