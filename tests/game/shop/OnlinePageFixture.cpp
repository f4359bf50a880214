/*
 * Builds the setting for the page tests: components, storage, settings, server clock and login
 * token, in that order, and then gives them waits and button presses. Network waits are bounded by
 * real time, whereas presses move the virtual clock.
 */
#include "tests/game/shop/OnlinePageFixture.h"

#include "engine/device/Device.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/storage/DeviceStore.h"
#include "game/data/GameConsts.h"
#include "game/server/ServerManager.h"
#include "game/startup/GameComponents.h"
#include "tests/framework/support/FixtureStep.h"
#include "tests/game/server/ClientSession.h"

#include <chrono>

namespace Tesselle::Testing {

OnlinePageFixture::OnlinePageFixture() : api(TestSecret, FakeNow) {
    RegisterAllGameComponents(loop.Service<Engine::ComponentRegistry>());
    loop.Service<Engine::Device>().SetDataFolder(folder.Path());
    loop.Service<Engine::DeviceStore>().Open(folder.Path() / "store.db");
    // Must precede Initialize, which reads the server's addresses from the settings.
    GameConsts::Configure(SettingsFor(api));
    Engine::Task<void> clock = Server::ServerManager::Initialize();
    KorvoFramework::Testing::RequireStep(RunUntilAnswered([&] { return clock.IsCompleted(); }),
                                         "the server clock did not answer");
    // Stands in for a login, so pages find a token without a request.
    Server::ServerManager::Token().SetValue("tok-1");
    KorvoFramework::UI::UIManager::Instance();
}

bool OnlinePageFixture::RunUntilAnswered(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        loop.RunFrame();
    }
    return true;
}

void OnlinePageFixture::Press(Engine::Button& button) {
    // 600 ms of virtual time lets the throttle of an earlier press run out; otherwise the click
    // could be dropped.
    loop.RunFor(600);
    button.onClick.Invoke();
}

} // namespace Tesselle::Testing
