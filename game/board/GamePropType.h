#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Tesselle::UI::Game {

// The three props that act on the board.
enum class GamePropType : std::int32_t {
    Refresh = 0, // new colours for every block left
    Hammer = 1,  // the next tapped group goes, even a lone block
    Change = 2,  // the next tapped block takes a colour the player picks
};

inline std::span<const std::string_view> FieldEnumNames(GamePropType) {
    static constexpr std::string_view names[] = {"Refresh", "Hammer", "Change"};
    return names;
}

} // namespace Tesselle::UI::Game
