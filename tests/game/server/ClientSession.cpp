/*
 * Starts a server client for a test: storage is pointed at the given folder, the settings are
 * applied, and only then is the server manager initialised, since it works with both.
 */
#include "tests/game/server/ClientSession.h"

#include "engine/device/Device.h"
#include "engine/storage/DeviceStore.h"
#include "game/data/GameConsts.h"
#include "game/server/ServerManager.h"

namespace Tesselle::Testing {

ClientSession::ClientSession(const GameSettings& settings, const std::filesystem::path& folder) {
    m_Loop.Service<Engine::Device>().SetDataFolder(folder);
    m_Loop.Service<Engine::DeviceStore>().Open(folder / "store.db");
    GameConsts::Configure(settings);
    auto& hooks = m_Hooks;
    m_Subscriptions.push_back(Server::ServerManager::onRequest().Subscribe(
        [&hooks](const bool& withBlock) { hooks.emplace_back("request", withBlock); }));
    m_Subscriptions.push_back(Server::ServerManager::onResponse().Subscribe(
        [&hooks](const bool& withBlock) { hooks.emplace_back("response", withBlock); }));
    Await(Server::ServerManager::Initialize());
    // Initialising may itself call the hooks, which are already subscribed; clearing them lets a
    // test count from its own first request.
    m_Hooks.clear();
}

GameSettings SettingsFor(const FakeGameApi& api) {
    GameSettings settings;
    settings.serverUrl = api.BaseUrl();
    settings.serverTimeUrl = api.TimeUrl();
    settings.serverSecret = api.Secret();
    return settings;
}

} // namespace Tesselle::Testing
