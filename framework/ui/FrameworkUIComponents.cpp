/*
 * Ties the framework's UI component classes to the names under which the engine's registry knows
 * them.
 */
#include "framework/ui/FrameworkUIComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/ui/AniText.h"
#include "framework/ui/BaseImage.h"
#include "framework/ui/CircleImage.h"
#include "framework/ui/FrameAnimation.h"
#include "framework/ui/ScaleableButton.h"
#include "framework/ui/ScreenAdapter.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIBasePage.h"

namespace KorvoFramework::UI {

// The strings are separate from the C++ names: renaming a class leaves its templates working,
// while changing a string breaks the templates that use it.
void RegisterFrameworkUIComponents(Engine::ComponentRegistry& registry) {
    registry.Register<UIBase>("UIBase");
    registry.Register<UIBasePage>("UIBasePage");
    registry.Register<ScaleableButton>("ScaleableButton");
    registry.Register<FrameAnimation>("FrameAnimation");
    registry.Register<AniText>("AniText");
    registry.Register<BaseImage>("BaseImage");
    registry.Register<CircleImage>("CircleImage");
    // Lives in another namespace but is registered under its bare name like the others.
    registry.Register<Tesselle::UI::ScreenAdapter>("ScreenAdapter");
}

} // namespace KorvoFramework::UI
