/*
 * Ties five component types of the game screen to the string names by which the registry knows
 * them; a further component needs its own Register line to be found by name.
 */
#include "game/home/GameHomeComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/home/UIAddEnergyPopup.h"
#include "game/home/UIGameFailPopup.h"
#include "game/home/UIGamePage.h"
#include "game/home/UIGamePropPopup.h"
#include "game/home/UserGuide.h"

namespace Tesselle::UI::Game {

void RegisterGameHomeComponents(Engine::ComponentRegistry& registry) {
    registry.Register<UserGuide>("UserGuide");
    registry.Register<UIGamePage>("UIGamePage");
    registry.Register<UIGamePropPopup>("UIGamePropPopup");
    registry.Register<UIGameFailPopup>("UIGameFailPopup");
    registry.Register<UIAddEnergyPopup>("UIAddEnergyPopup");
}

} // namespace Tesselle::UI::Game
