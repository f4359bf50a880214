/*
 * Ties each component class of the board to the string by which templates refer to it. The strings
 * are a contract with the stored templates: changing one here breaks the match with templates that
 * still use the old name.
 */
#include "game/board/GameBoardComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h" // Toggle.h needs it for its declared fields
#include "game/board/ChangeBGToggle.h"
#include "game/board/CircleMaskShine.h"
#include "game/board/CleanBlockItem.h"
#include "game/board/CleanBlockScoreItem.h"
#include "game/board/CollectPoint.h"
#include "game/board/DollorCollect.h"
#include "game/board/TweenAnimation.h"
#include "game/board/UIChangePopup.h"

namespace Tesselle::UI::Game {

void RegisterGameBoardComponents(Engine::ComponentRegistry& registry) {
    // The base is registered beside its subclass, so a template can also carry a plain Effect,
    // whose Play does nothing.
    registry.Register<Effects::Effect>("Effect");
    registry.Register<Effects::DollorCollect>("DollorCollect");
    registry.Register<CircleMaskShine>("CircleMaskShine");
    registry.Register<ChangeBGToggle>("ChangeBGToggle");
    registry.Register<CleanBlockItem>("CleanBlockItem");
    registry.Register<CleanBlockScoreItem>("CleanBlockScoreItem");
    registry.Register<CollectPoint>("CollectPoint");
    registry.Register<UIChangePopup>("UIChangePopup");
    registry.Register<TweenAnimation>("TweenAnimation");
}

} // namespace Tesselle::UI::Game
