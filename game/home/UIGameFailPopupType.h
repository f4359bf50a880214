#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Tesselle::UI::Game {

// Why the end-of-board popup opens.
enum class UIGameFailPopupType : std::int32_t {
    Fail = 0,    // the board ended below its target
    NewOpen = 1, // the game opened with a score from an earlier run
};

inline std::span<const std::string_view> FieldEnumNames(UIGameFailPopupType) {
    static constexpr std::string_view names[] = {"Fail", "NewOpen"};
    return names;
}

} // namespace Tesselle::UI::Game
