#pragma once

#include "engine/scene/FieldList.h"

#include <string>
#include <vector>

namespace Tesselle::UI::Game {

// The combo text animations by group size ("Game/ComboAnimConfig.asset"). The board loads it
// at start; the combo feedback itself plays fixed names.
struct ComboAnimConfig {
    std::vector<std::string> fiveCombo;
    std::vector<std::string> sixCombo;
    std::vector<std::string> aboveSevenCombo;

    static void DeclareFields(Engine::FieldList<ComboAnimConfig>& fields) {
        fields.Add("fiveCombo", &ComboAnimConfig::fiveCombo);
        fields.Add("sixCombo", &ComboAnimConfig::sixCombo);
        fields.Add("aboveSevenCombo", &ComboAnimConfig::aboveSevenCombo);
    }
};

} // namespace Tesselle::UI::Game

template <> inline constexpr bool Engine::IsAssetType<Tesselle::UI::Game::ComboAnimConfig> = true;
