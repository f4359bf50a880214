#include "game/startup/StoreNotice.h"

#include "engine/core/MainLoop.h"
#include "engine/scene/World.h"
#include "engine/storage/DeviceStore.h"
#include "engine/task/Waits.h"
#include "game/pages/UIToastPopup.h"

namespace Tesselle {

namespace {

Engine::DeviceStore& Store() {
    return Engine::MainLoop::Get().Service<Engine::DeviceStore>();
}

// Toasts belong to the game's scene; the loading scene has no room for them.
bool TroubleToShow() {
    return Engine::World::Get().ActiveSceneName() == "GameScene" &&
           (Store().IsReadOnly() || Store().IsSaveFailing());
}

} // namespace

Engine::Task<void> StoreNotice::Watch() {
    co_await Engine::WaitUntil(&TroubleToShow);
    UI::Common::UIToastPopup::Show(Store().IsReadOnly() ? ReadOnlyText : SaveFailingText);
}

} // namespace Tesselle
