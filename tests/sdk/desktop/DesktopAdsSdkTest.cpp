/*
 * Runs the game's ads bridge on top of the desktop SDK, which shows its own overlay and panels and
 * answers loads from a separate thread. A load is asked for through the bridge, the test runs
 * frames until the matching message is logged, and the overlay then plays out or is closed early.
 * Two clocks are at work: game time moves with the frames, while the SDK's thread needs real time,
 * so waiting for it also means sleeping. The last test mixes loads, shows and listener changes so
 * that the two threads meet.
 */
#include "sdk/desktop/DesktopAdsSdk.h"
#include "sdk/desktop/DesktopAdOverlay.h"
#include "sdk/desktop/DesktopNativePanel.h"
#include "sdk/desktop/DesktopPellamBridge.h"

#include "engine/core/MainLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "sdk/bridge/AdsHelper.h"
#include "sdk/bridge/Bridge.h"
#include "sdk/bridge/NativeAdsView.h"
#include "sdk/native/SdkManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Orvane::Sdk::Desktop {
namespace {

using SDKBridge::AdsStateMessage;
using SDKBridge::BridgeAdState;
using SDKBridge::BridgeAdType;

std::string Describe(const AdsStateMessage& message) {
    return SDKBridge::ToString(message.adType) + " " + SDKBridge::ToString(message.adState) + " " +
           message.placement;
}

// The game's Bridge on the desktop SDK, whose callbacks come from the SDK's own thread.
class DesktopSdkTest : public ::testing::Test {
protected:
    explicit DesktopSdkTest(bool failLoads = false) {
        DesktopAdSettings settings;
        // Ten milliseconds of loading keep the real waiting short.
        settings.loadSeconds = 0.01;
        settings.failLoads = failLoads;
        // Installed before the Bridge is asked for, and taken out again in the destructor so that
        // it does not stay for the next test.
        InstallDesktopSdk(settings);
        bridge = SDKBridge::Bridge::Instance();
        bridge->RegesterAdState("", BridgeAdType::Unknown, [this](const AdsStateMessage& message) {
            seen.push_back(Describe(message));
        });
    }
    ~DesktopSdkTest() override { SdkManager::UseNativeSdk(nullptr, nullptr); }

    // Runs frames, giving the SDK's thread real time to answer, until `done` or 5 s.
    bool Await(const std::function<bool()>& done) {
        // The limit is measured in real time because the loop's clock is virtual and runs ahead of
        // it.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up)
                return false;
            // Each frame also moves game time, so a three-second hold passes in about 180 turns of
            // this loop.
            loop.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Looks for the whole line anywhere in the log, so an old message matches too unless the log
    // was cleared.
    bool Saw(const std::string& line) { return std::find(seen.begin(), seen.end(), line) != seen.end(); }
    void LoadVideo() {
        bridge->LoadAd("ad_rv_auto", BridgeAdType::RewardedVideo);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(Await([&] { return Saw("RewardedVideo Ready ad_rv_auto"); }));
    }

    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    SDKBridge::Bridge* bridge = nullptr;
    std::vector<std::string> seen;
};

TEST_F(DesktopSdkTest, AVideoPlayedToItsEndRewardsThenCloses) {
    LoadVideo();
    bridge->ShowAd("ad_rv_auto", BridgeAdType::RewardedVideo);
    DesktopAdOverlay* overlay = DesktopAdOverlay::Current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->AdType(), "rewarded");
    EXPECT_FALSE(overlay->Close()) << "not closable before 5 s";
    loop.RunFor(14'000);
    ASSERT_NE(DesktopAdOverlay::Current(), nullptr) << "still playing at 14 s";
    // The video lasts 15 s, so 1 s is left after 14.
    EXPECT_NEAR(DesktopAdOverlay::Current()->SecondsLeft(), 1, 0.05);
    // Nothing is pressed here: the overlay ends by itself when the last second has run, and is
    // gone by the time Closed is heard.
    ASSERT_TRUE(Await([&] { return Saw("RewardedVideo Closed ad_rv_auto"); }));
    EXPECT_EQ(DesktopAdOverlay::Current(), nullptr);
    const auto rewarded = std::find(seen.begin(), seen.end(), "RewardedVideo Rewarded ad_rv_auto");
    const auto closed = std::find(seen.begin(), seen.end(), "RewardedVideo Closed ad_rv_auto");
    // Closed is known to be in the log. Had Rewarded never come, its iterator would be the end of
    // the log, and this check would fail as well.
    EXPECT_LT(rewarded, closed);
}

TEST_F(DesktopSdkTest, AVideoClosedAfterFiveSecondsSendsNoReward) {
    LoadVideo();
    bridge->ShowAd("ad_rv_auto", BridgeAdType::RewardedVideo);
    ASSERT_TRUE(Await([&] { return Saw("RewardedVideo Opened ad_rv_auto"); }));
    // Just past the 5 s after which the overlay may be closed, and far short of the 15 s that earn
    // the reward.
    loop.RunFor(5'100);
    ASSERT_TRUE(DesktopAdOverlay::Current()->IsClosable());
    EXPECT_TRUE(DesktopAdOverlay::Current()->Close());
    // The close is held 3 s of game time for a reward that never comes.
    ASSERT_TRUE(Await([&] { return Saw("RewardedVideo Closed ad_rv_auto"); }));
    EXPECT_FALSE(Saw("RewardedVideo Rewarded ad_rv_auto"));
    EXPECT_FALSE(Saw("RewardedVideo Playended ad_rv_auto"));
}

TEST_F(DesktopSdkTest, NativeAdsShowASponsoredPanelUntilRemoved) {
    // The numbers are left, top, width and height, then the size of the reference screen they are
    // measured on.
    SdkManager::getInstance()->ShowNativeAd("ad_native_me_info",
                                            OrvaneNativeAdViewAttributes(40, 900, 640, 200, 720, 1280));
    EXPECT_NE(DesktopNativePanel::Find("ad_native_me_info"), nullptr);
    // The message arrives with the type Unknown, not Native.
    ASSERT_TRUE(Await([&] { return Saw("Unknown Shown ad_native_me_info"); }));
    SdkManager::getInstance()->RemoveNativeAd("ad_native_me_info");
    loop.RunFrame();
    EXPECT_EQ(DesktopNativePanel::Find("ad_native_me_info"), nullptr);
}

TEST_F(DesktopSdkTest, APagesNativeAdSitsAtItsMarginsFromTheBottomLeft) {
    auto* view = Engine::GameObject::Create("NativeAds")->AddComponent<Tesselle::SDK::Ads::NativeAdsView>();
    // The numbers are the left and bottom margins, then width and height, so the top edge lies at
    // 1280 - 100 - 200 = 980.
    view->ShowAds("ad_native_hongbao_open", 40, 100, 640, 200);
    DesktopNativePanel* panel = DesktopNativePanel::Find("ad_native_hongbao_open");
    ASSERT_NE(panel, nullptr);
    // The face is placed by its centre. That is 40 + 320 = 360 across, the middle of 720, and 980
    // + 100 = 1080 down, which is 440 past the middle at 640.
    const Engine::RectTransform* face = panel->GetGameObject().Transform().Child(0);
    // Its top-left corner at (40, 980) of the 720 x 1280 frame: centred across, 440 below the middle.
    EXPECT_EQ(face->anchoredPosition(), (Engine::Vector2{0, -440}));
    EXPECT_EQ(face->sizeDelta(), (Engine::Vector2{640, 200}));
    view->RemoveAds("ad_native_hongbao_open");
    loop.RunFrame();
    EXPECT_EQ(DesktopNativePanel::Find("ad_native_hongbao_open"), nullptr);
}

class FailingLoadsTest : public DesktopSdkTest {
protected:
    // TEST_F builds its fixture without arguments, so the failing variant needs a class of its own
    // to pass true.
    FailingLoadsTest() : DesktopSdkTest(true) {}
};

TEST_F(FailingLoadsTest, AFailedLoadIsAnErrorAndIsRetriedTenSecondsLater) {
    bridge->LoadAd("ad_int_auto", BridgeAdType::Interstitial);
    ASSERT_TRUE(Await([&] { return Saw("Interstitial Error ad_int_auto"); }));
    EXPECT_FALSE(bridge->IsAdReady("ad_int_auto", BridgeAdType::Interstitial));
    // Cleared so that the next match can come from the retry alone.
    seen.clear();
    loop.RunFor(9'000);
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(Await([&] { return Saw("Interstitial Error ad_int_auto"); })) << "the reload failed again";
}

// The SDK's thread calls back while the main loop registers and unregisters listeners.
TEST_F(DesktopSdkTest, CallbacksFromTheSdkThreadMeetListenersComingAndGoing) {
    const std::vector<std::string> placements{"ad_rv_auto", "ad_rv_energy", "ad_rv_restart"};
    int heard = 0;
    std::vector<SDKBridge::AdMessageListennerToken> tokens;
    for (int round = 0; round < 200; ++round) {
        for (const std::string& placement : placements) {
            bridge->LoadAd(placement, BridgeAdType::RewardedVideo);
            tokens.push_back(bridge->RegesterAdState(placement, BridgeAdType::RewardedVideo,
                                                     [&](const AdsStateMessage&) { ++heard; }));
        }
        // The oldest listener goes, one a round, while three are added. The list holds 3 after the
        // first round, 5 after the second and 401 after the last, so additions and removals go on
        // to the end.
        if (tokens.size() > 4) {
            bridge->UnRegisterAdState(tokens.front());
            tokens.erase(tokens.begin());
        }
        // Spend the loaded videos, so the next round loads again on the SDK's thread.
        if (round % 3 == 0)
            for (const std::string& placement : placements)
                if (bridge->IsAdReady(placement, BridgeAdType::RewardedVideo)) {
                    // The overlay is up when ShowAd returns, and the next line relies on that. The
                    // ready check above matters for the same reason, since Current() is used
                    // without a null check.
                    bridge->ShowAd(placement, BridgeAdType::RewardedVideo);
                    DesktopAdOverlay::Current()->GetGameObject().SetActive(false);
                }
        loop.RunFrame();
        // A load takes 10 ms, so its answer can come up to about 50 rounds after the request, in
        // the midst of later registrations and removals.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(Await([&] { return Saw("RewardedVideo Ready ad_rv_restart"); }));
    EXPECT_GT(heard, 0);
}

} // namespace
} // namespace Orvane::Sdk::Desktop
