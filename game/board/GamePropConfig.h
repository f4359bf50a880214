#pragma once

#include "engine/scene/FieldList.h"
#include "engine/ui/Sprite.h"
#include "game/board/GamePropType.h"

#include <memory>
#include <string>
#include <vector>

namespace Tesselle::UI::Game {

// Icons and descriptions of the props, for the prop popup; entry k of each list belongs to
// the prop at position k of PropTypeList.
struct GamePropConfig {
    std::vector<GamePropType> PropTypeList;
    std::vector<std::shared_ptr<const Engine::Sprite>> PropIconList;
    std::vector<std::string> PropDescList;   // in the yuan edition's language
    std::vector<std::string> PropDescListUS; // what the popup shows

    // The entry for `type`; none (null, empty) when the type or its entry is missing.
    std::shared_ptr<const Engine::Sprite> GetPropIcon(GamePropType type) const;
    std::string GetPropDesc(GamePropType type) const;
    std::string GetPropDescUS(GamePropType type) const;

    static void DeclareFields(Engine::FieldList<GamePropConfig>& fields);
};

} // namespace Tesselle::UI::Game

template <> inline constexpr bool Engine::IsAssetType<Tesselle::UI::Game::GamePropConfig> = true;
