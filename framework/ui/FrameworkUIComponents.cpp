#include "framework/ui/FrameworkUIComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/core/TypeCatalog.h"
#include "framework/ui/AniText.h"
#include "framework/ui/BaseImage.h"
#include "framework/ui/CircleImage.h"
#include "framework/ui/FrameAnimation.h"
#include "framework/ui/ScaleableButton.h"
#include "framework/ui/ScreenAdapter.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIBasePage.h"

namespace KorvoFramework::UI {

void RegisterFrameworkUIComponents(Engine::ComponentRegistry& registry) {
    TypeCatalog::Register<UIBase>(registry, "UIBase");
    TypeCatalog::Register<UIBasePage>(registry, "UIBasePage");
    TypeCatalog::Register<ScaleableButton>(registry, "ScaleableButton");
    TypeCatalog::Register<FrameAnimation>(registry, "FrameAnimation");
    TypeCatalog::Register<AniText>(registry, "AniText");
    TypeCatalog::Register<BaseImage>(registry, "BaseImage");
    TypeCatalog::Register<CircleImage>(registry, "CircleImage");
    TypeCatalog::Register<Tesselle::UI::ScreenAdapter>(registry, "ScreenAdapter");
}

} // namespace KorvoFramework::UI
