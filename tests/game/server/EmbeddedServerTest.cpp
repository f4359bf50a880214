#include "game/server/ServerManager.h"

#include "game/data/PlayerData.h"
#include "server/ServerHost.h"
#include "tests/game/server/ClientSession.h"

#include <gtest/gtest.h>

namespace Tesselle::Server {
namespace {

using Data::PlayerData;
using Testing::ClientSession;

GameSettings SettingsFor(const ServerHost& host) {
    GameSettings settings;
    settings.serverUrl = host.BaseUrl();
    settings.serverTimeUrl = host.TimeUrl();
    settings.serverSecret = host.Secret();
    settings.packageName = host.PackageName();
    return settings;
}

// The game's client against the reference server, as the game runs it without a configured
// server: each verifies the other's signing and encoding.
TEST(EmbeddedServerTest, TheClientLogsInAndPlaysAgainstTheRealServer) {
    TemporaryFolder serverFolder;
    TemporaryFolder gameFolder;
    const auto host = ServerHost::StartEmbedded(serverFolder.Path());
    std::string name;
    {
        ClientSession session(SettingsFor(*host), gameFolder.Path());
        session.Await(ServerManager::LoginAsync());
        ASSERT_FALSE(ServerManager::Token().Value().empty());
        PlayerData& player = PlayerData::Instance();
        ASSERT_TRUE(player.UserInfo.has_value());
        name = player.Name().Value();
        EXPECT_FALSE(name.empty());
        EXPECT_FALSE(player.SingleMode());

        EXPECT_TRUE(session.Await(ServerManager::GetGameConfigInfo()).has_value());
        const int energy = player.SP().Value();
        const ServerResponse<CrushInfo> start = session.Await(ServerManager::StartLevelAsync());
        EXPECT_EQ(start.code, 0) << start.msg;
        EXPECT_EQ(player.SP().Value(), start.Data().sp);
        EXPECT_LT(player.SP().Value(), energy);
    }
    // The next start reuses the stored token: the server still knows it. A second of server
    // time passes first, as between two real starts, so the same request is no replay.
    ClientSession next(SettingsFor(*host), gameFolder.Path());
    next.Loop().RunFor(1100);
    next.Await(ServerManager::LoginAsync());
    EXPECT_EQ(PlayerData::Instance().Name().Value(), name);
}

} // namespace
} // namespace Tesselle::Server
