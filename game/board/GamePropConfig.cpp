/*
 * Looks up a prop's icon or text by finding the prop's position in PropTypeList and reading the
 * same position of the wanted list. The three getters differ only in the list they pass to
 * EntryFor.
 */
#include "game/board/GamePropConfig.h"

#include <algorithm>

namespace Tesselle::UI::Game {

namespace {

template <class T>
T EntryFor(const std::vector<GamePropType>& types, const std::vector<T>& list, GamePropType type) {
    const auto found = std::find(types.begin(), types.end(), type);
    const auto position = static_cast<std::size_t>(found - types.begin());
    // With types {Hammer, Refresh} and a single icon, Refresh is found at position 1, which is
    // past the list, so the result is a null icon. A type listed twice uses its first position.
    return found != types.end() && position < list.size() ? list[position] : T{};
}

} // namespace

std::shared_ptr<const Engine::Sprite> GamePropConfig::GetPropIcon(GamePropType type) const {
    return EntryFor(PropTypeList, PropIconList, type);
}

std::string GamePropConfig::GetPropDesc(GamePropType type) const {
    return EntryFor(PropTypeList, PropDescList, type);
}

std::string GamePropConfig::GetPropDescUS(GamePropType type) const {
    return EntryFor(PropTypeList, PropDescListUS, type);
}

void GamePropConfig::DeclareFields(Engine::FieldList<GamePropConfig>& fields) {
    fields.Add("PropTypeList", &GamePropConfig::PropTypeList);
    fields.Add("PropIconList", &GamePropConfig::PropIconList);
    fields.Add("PropDescList", &GamePropConfig::PropDescList);
    fields.Add("PropDescListUS", &GamePropConfig::PropDescListUS);
}

} // namespace Tesselle::UI::Game
