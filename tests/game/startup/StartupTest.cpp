/*
 * Runs the game's start on virtual time: the boot scene, the loading bar, the change to the game
 * scene, the login beside it and the overlay that blocks input during requests. Tests boot through
 * the fixture and then step frames, so the bar's timing is checked in game time. Server settings
 * and stored values go in before the boot, once with a closed port and once with an embedded
 * server. The overlay tests publish request starts and ends themselves and need no server.
 */
#include "tests/game/startup/BootFixture.h"

#include "engine/core/Time.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "game/board/UIGameController.h"
#include "game/home/UIGamePage.h"
#include "game/data/GameConsts.h"
#include "game/data/GameLocalStorage.h"
#include "game/data/PlayerData.h"
#include "game/redeem/RedeemController.h"
#include "game/server/ServerManager.h"
#include "game/startup/UIBlock.h"
#include "game/startup/UILoading.h"
#include "game/levelup/UpgradeController.h"
#include "sdk/bridge/AdsConfig.h"
#include "sdk/bridge/AdsHelper.h"
#include "sdk/bridge/Bridge.h"
#include "server/ServerHost.h"
#include "tests/framework/support/TempFolder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

namespace Tesselle::Testing {
namespace {

using KorvoFramework::UI::UIManager;

// A loopback port that was free a moment ago: connections to it are refused at once.
int ClosedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the bind picks a free one; getsockname then tells which. The
    // socket never listens and is closed before the return, so nothing answers on that port unless
    // another process takes it.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class StartupTest : public BootFixture {
protected:
    Engine::Ref<UILoading> LoadingPage() const {
        return UIManager::Instance()->FindUI("UILoading").As<UILoading>();
    }
    // Counts the objects in the world, apart from what UIBlock::Instance reports, so a second or a
    // left-over overlay would show.
    int OverlayObjects() const { return static_cast<int>(world.FindObjectsOfType<UIBlock>().size()); }
};

TEST_F(StartupTest, TheBootSceneStartsTheControllersAndThePageManagerThenTheAdsOnItsFirstFrame) {
    // Differs from the 60 read below, which must therefore come from the boot.
    Engine::Time::SetTargetFrameRate(144);
    Boot();

    EXPECT_NE(world.FindObjectOfType<UI::Game::UIGameController>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Upgrade::UpgradeController>(), nullptr);
    EXPECT_NE(world.Find("UIRoot/Canvas_Default"), nullptr);
    EXPECT_EQ(Engine::Time::targetFrameRate(), 60);
    Engine::Ref<UILoading> loading = LoadingPage();
    ASSERT_TRUE(loading) << "the page manager adopts the boot scene's loading page";
    EXPECT_EQ(loading->GetGameObject().Parent(), world.Find("UIRoot/Canvas_Default"));

    // Checked before any further frame runs: the same two lookups succeed after one RunFrame,
    // which fixes when the ads start.
    EXPECT_EQ(world.FindObjectOfType<SDKBridge::Bridge>(), nullptr) << "the ads wait for the first frame";
    EXPECT_EQ(SDK::Ads::AdsHelper::Existing(), nullptr);
    loop.RunFrame();
    EXPECT_NE(world.FindObjectOfType<SDKBridge::Bridge>(), nullptr);
    EXPECT_NE(SDK::Ads::AdsHelper::Existing(), nullptr);
}

TEST_F(StartupTest, TheLoadingPageShowsItsArtAndHidesTheDecorationsAndTheNotice) {
    Boot();
    Engine::Ref<UILoading> loading = LoadingPage();
    ASSERT_TRUE(loading);
    EXPECT_FALSE(loading->catImage->GetGameObject().ActiveSelf());
    EXPECT_FALSE(loading->catFootCloudImage->GetGameObject().ActiveSelf());
    EXPECT_FALSE(loading->descAppleText->GetGameObject().ActiveSelf());
    EXPECT_EQ(loading->bgImage->GetSprite(), loading->bgSprite);
    ASSERT_EQ(loading->titleImage->GetSprite(), loading->titleSprite);
    EXPECT_EQ(loading->titleImage->Transform().rect().width, loading->titleSprite->NativeSize().x);
    EXPECT_EQ(loading->titleImage->Transform().rect().height, loading->titleSprite->NativeSize().y);
}

TEST_F(StartupTest, TheBarFillsInOneAndAQuarterSecondsOfGameTimeAndTheGameSceneLoadsRightAfter) {
    Boot();
    Engine::Ref<UILoading> loading = LoadingPage();
    ASSERT_TRUE(loading);
    const double start = Engine::Time::time();

    loop.RunFor(500);
    // 500 ms of the 1.25 s fill is 0.5 / 1.25 = 0.4. One frame at 60 per second adds 1 / 60 / 1.25
    // = 0.8 / 60, about 0.013, so the bar may be one frame off; 1e-4 covers float rounding.
    EXPECT_NEAR(loading->Progress(), 0.4f, 0.8f / 60 + 1e-4f);
    const Engine::RectTransform& bar = *loading->progressImage;
    // The bar moves rather than grows: its x offset is the filled share of its width, so 0.4 of a
    // bar 500 wide gives 200.
    EXPECT_FLOAT_EQ(bar.anchoredPosition().x, loading->Progress() * bar.rect().width);
    EXPECT_EQ(bar.anchoredPosition().y, 0);

    ASSERT_TRUE(RunUntil([&] { return loading->Progress() >= 1; }, 60));
    // Allows a frame and a half, as the bar can only be seen full on a frame boundary.
    EXPECT_NEAR(Engine::Time::time() - start, 1.25, 1.5 / 60);
    // The scene has not changed yet on the frame that fills the bar; the next wait allows four
    // frames for it.
    EXPECT_FALSE(SceneIs("GameScene"));
    ASSERT_TRUE(RunUntil([&] { return SceneIs("GameScene"); }, 4))
        << "the load starts the frame after the bar is full";
    EXPECT_FALSE(LoadingPage()) << "unloading the boot scene closes its pages";
}

TEST_F(StartupTest, WithTheServerUnreachableTheBarStillEndsOnAPlayableBoardAtTheStoredLevel) {
    GameSettings settings;
    settings.serverUrl = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
    settings.serverSecret = std::string(32, 'k');
    GameConsts::Configure(settings);
    Data::GameLocalStorage::SetLevel(3);
    Boot();
    const double start = Engine::Time::time();

    ASSERT_TRUE(RunUntil([&] { return SceneIs("GameScene"); }, 80));
    auto* controller = UI::Game::UIGameController::Instance();
    ASSERT_TRUE(RunUntil([&] { return controller->ItemsList.size() == 100; }, 20));
    // The two frame limits alone would allow 100 frames, about 1.67 s; this holds the whole way to
    // 1.5 s of game time.
    EXPECT_LT(Engine::Time::time() - start, 1.25 + 0.25) << "the board follows the bar within a few frames";
    auto page = UIManager::Instance()->FindUI("UIGamePage").As<UI::Game::UIGamePage>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->LevelLbl->GetText(), "~3~");
    EXPECT_FALSE(page->EnergyObject->ActiveSelf());

    loop.RunFor(500);
    const auto& groups = controller->HitItemsGroups();
    ASSERT_FALSE(groups.empty());
    loop.Service<Engine::EventSystem>().Click(
        Engine::EventSystem::ScreenPointOf(groups.front().front()->Transform()));
    EXPECT_TRUE(page->IsClicking) << "the board takes taps";
    EXPECT_TRUE(Data::PlayerData::Instance().SingleMode());
    EXPECT_FALSE(errors.Messages().empty()) << "the failed login is logged";
}

TEST_F(StartupTest, TheLoginRunsBesideTheBarAndTakesTheServersAdPacingAndWithdrawalText) {
    KorvoFramework::Testing::TempFolder folder;
    const auto config = GameServer::ServerConfig::WithOverrides(nlohmann::ordered_json::parse(R"({
        "ad_config": {"public_time": 31, "inter_time": 62, "inter_start_level": 4, "banner_refresh_time": 45,
                      "banner_start_level": 6},
        "withdraw": {"dialog_limit_text": "Invite three friends to withdraw"}})"));
    // Declared after the folder, so the server goes away first and the folder it was given
    // outlives it.
    std::unique_ptr<ServerHost> server = ServerHost::StartEmbedded(folder.Path(), config);
    GameSettings settings{server->BaseUrl(), server->TimeUrl(), server->Secret(), server->PackageName()};
    GameConsts::Configure(settings);
    Boot();

    // Network answers take real time however fast the virtual frames run.
    SDK::Ads::AdsConfig* ads = SDK::Ads::AdsConfig::Instance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A pacing time of 0 means no answer yet. The limit is read from the steady clock, since a
    // count of virtual frames says nothing about real seconds.
    while (ads->PublicAdCdTime == 0 && std::chrono::steady_clock::now() < deadline)
        loop.RunFrame();
    EXPECT_EQ(ads->PublicAdCdTime, 31);
    EXPECT_EQ(ads->InterAdCdTime, 62);
    EXPECT_EQ(ads->InterAdStartLevel, 4);
    EXPECT_EQ(ads->BannerAdRefreshTime, 45);
    EXPECT_EQ(ads->BannerAdStartLevel, 6);
    EXPECT_EQ(Redeem::RedeemController::Instance()->dialog_limit_text, "Invite three friends to withdraw");
    EXPECT_FALSE(Data::PlayerData::Instance().SingleMode()) << "the user information arrived";
    // The streamed front() runs only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(errors.Messages().empty()) << errors.Messages().front();
}

TEST_F(StartupTest, OverlappingBlockingRequestsShareOneOverlayThatClosesWithTheLast) {
    Boot();
    Engine::Subject<bool>& requests = Server::ServerManager::onRequest();
    Engine::Subject<bool>& responses = Server::ServerManager::onResponse();
    // Each true request raises the count of the one overlay and each true response lowers it: 2,
    // then 1, then 0, where it closes.
    requests.Publish(true);
    requests.Publish(true);
    ASSERT_NE(UIBlock::Instance(), nullptr);
    EXPECT_EQ(UIBlock::Instance()->ShowCount(), 2);
    EXPECT_EQ(OverlayObjects(), 1);

    responses.Publish(true);
    ASSERT_NE(UIBlock::Instance(), nullptr) << "the first end leaves the overlay up";
    EXPECT_EQ(UIBlock::Instance()->ShowCount(), 1);
    responses.Publish(true);
    EXPECT_EQ(UIBlock::Instance(), nullptr);
    // Instance is null at once; the objects are counted a frame later, which gives the world time
    // to drop the closed one.
    loop.RunFrame();
    EXPECT_EQ(OverlayObjects(), 0);

    requests.Publish(true);
    ASSERT_NE(UIBlock::Instance(), nullptr) << "a later request opens a fresh overlay";
    EXPECT_EQ(UIBlock::Instance()->ShowCount(), 1);
}

TEST_F(StartupTest, RequestsThatDoNotBlockLeaveTheOverlayAlone) {
    Boot();
    Server::ServerManager::onRequest().Publish(false);
    EXPECT_EQ(UIBlock::Instance(), nullptr);
    Server::ServerManager::onRequest().Publish(true);
    // An end that does not block must not lower the count, or it would close the overlay the
    // blocking request still needs.
    Server::ServerManager::onResponse().Publish(false);
    ASSERT_NE(UIBlock::Instance(), nullptr);
    EXPECT_EQ(UIBlock::Instance()->ShowCount(), 1);
    // An end with no overlay open is nothing to close.
    Server::ServerManager::onResponse().Publish(true);
    Server::ServerManager::onResponse().Publish(true);
    EXPECT_EQ(UIBlock::Instance(), nullptr);
}

TEST_F(StartupTest, TheOverlayCoversTheScreenAndTakesEveryPressAlsoAfterTheGameSceneLoads) {
    Boot();
    ASSERT_TRUE(RunUntil([&] { return SceneIs("GameScene"); }, 80));
    loop.RunFrame();
    Server::ServerManager::onRequest().Publish(true);
    ASSERT_NE(UIBlock::Instance(), nullptr) << "the hooks outlive the boot scene";
    Engine::EventSystem& events = loop.Service<Engine::EventSystem>();
    // Two points near opposite corners and the one halfway between them, to catch an overlay that
    // covers only the middle.
    for (Engine::Vector2 point :
         {Engine::Vector2{10, 10}, Engine::Vector2{360, 640}, Engine::Vector2{710, 1270}}) {
        Engine::GameObject* hit = events.Raycast(point);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Name(), "UIBlock");
    }
}

} // namespace
} // namespace Tesselle::Testing
