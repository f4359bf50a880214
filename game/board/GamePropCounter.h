/*
 * Maps a prop type to its live counter in the player data, returned by reference so that callers
 * work on the stored property itself.
 */
#pragma once

#include "engine/reactive/ReactiveProperty.h"
#include "game/board/GamePropType.h"
#include "game/data/PlayerData.h"

namespace Tesselle::UI::Game {

// The player's count of one prop.
inline Engine::IntReactiveProperty& PropCounter(GamePropType type) {
    Data::PlayerData& player = Data::PlayerData::Instance();
    switch (type) {
    case GamePropType::Change:
        return player.PropChangeInfo();
    case GamePropType::Hammer:
        return player.PropHammerInfo();
    // Leaves the switch for the final return, which also serves values outside the enum.
    case GamePropType::Refresh:
        break;
    }
    return player.PropRefreshInfo();
}

} // namespace Tesselle::UI::Game
