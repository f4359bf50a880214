/*
 * Presses a rewarded-video button and checks what the player gets: a reward, a fallback
 * interstitial, a toast or nothing. Shows reach a bridge that merely records them; the tests then
 * queue Opened, Shown, Rewarded or Closed messages as the SDK would, and run the loop so that they
 * are delivered to the button and the ads helper. Other tests set the cool-downs and the helper's
 * show times directly, to check when interstitials and native ads may appear.
 */
#include "sdk/bridge/AdsButton.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/MainLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/audio/AudioManager.h"
#include "sdk/bridge/AdsConfig.h"
#include "sdk/bridge/AdsHelper.h"
#include "sdk/bridge/Bridge.h"
#include "sdk/bridge/DefaultAdsBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tesselle::SDK::Ads {
namespace {

using SDKBridge::AdsStateMessage;
using SDKBridge::BridgeAdState;
using SDKBridge::BridgeAdType;

// A bridge whose shows only record themselves: the test plays the SDK's part.
class ScriptedBridge : public SDKBridge::Ads::DefaultAdsBridge {
public:
    bool videoReady = true;
    std::vector<std::string> shown;

protected:
    bool IsRewardedVideoReady(const std::string&) override { return videoReady; }
    // Replaces the simulated run of the default bridge, so no message follows a show unless the
    // test queues one.
    void ShowRewardedVideo(const std::string& placement, const SDKBridge::AdSettings*) override {
        shown.push_back("rv " + placement);
    }
    void ShowInterstitial(const std::string& placement, const SDKBridge::AdSettings*) override {
        shown.push_back("int " + placement);
    }
};

class AdsButtonTest : public ::testing::Test {
protected:
    AdsButtonTest() {
        auto scripted = std::make_unique<ScriptedBridge>();
        // Ownership moves to the Bridge on the next line, so the raw pointer is taken first. It is
        // good for as long as that bridge stays installed.
        bridge = scripted.get();
        SDKBridge::Bridge::Instance()->SetAdsBridge(std::move(scripted));
        // Made after the bridge is in place, so that its wildcard listens to it.
        AdsHelper& made = AdsHelper::Instance();
        // The level is read through the lambda at each call, so a test can change it after the
        // helper is made.
        made.PlayerLevel = [this] { return level; };
        made.ShowToast = [this](const std::string& message) { toasts.push_back(message); };
        Engine::GameObject* object = Engine::GameObject::Create("VideoButton");
        button = object->AddComponent<Engine::Button>();
        ads = object->AddComponent<AdsButton>();
        ads->adPlacement = "ad_rv_energy";
        ads->OnAdRewarded = [this] { ++rewards; };
        loop.RunFrame();
    }

    void Sdk(BridgeAdState state, BridgeAdType type = BridgeAdType::RewardedVideo,
             const std::string& placement = "ad_rv_energy") {
        bridge->EnqueueAdState(AdsStateMessage(type, state, placement, 0, ""));
    }
    // RunFor takes milliseconds, so 0.5 here becomes 500.
    void Seconds(double seconds) { loop.RunFor(seconds * 1000); }

    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    ScriptedBridge* bridge = nullptr;
    AdsHelper& helper() { return AdsHelper::Instance(); }
    Engine::Button* button = nullptr;
    AdsButton* ads = nullptr;
    int level = 1;
    int rewards = 0;
    std::vector<std::string> toasts;
};

// A video that closes without a reward: the player's level, how long it played and what must
// follow. The interstitials are the fallback placements expected, and the list is empty when none
// may show.
struct ShortVideoCase {
    const char* name;
    int level;
    double playedSeconds;
    bool rewarded;
    std::vector<std::string> interstitials;
};

// AdsButtonTest is already a ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class ShortVideoTest : public AdsButtonTest, public ::testing::WithParamInterface<ShortVideoCase> {};

TEST_P(ShortVideoTest, AnUnrewardedVideoPaysFromTwentySecondsAndElseFallsBackFromTheStartLevel) {
    const ShortVideoCase& c = GetParam();
    level = c.level;
    ads->ShouldShowInterAd = [] { return true; };
    button->onClick.Invoke();
    ASSERT_EQ(bridge->shown, (std::vector<std::string>{"rv ad_rv_energy"}));
    Sdk(BridgeAdState::Opened);
    Seconds(c.playedSeconds);
    Sdk(BridgeAdState::Closed);
    // With no reward before it, the close is held for CloseHoldSeconds. The extra 0.1 s makes sure
    // that it has been delivered.
    Seconds(SDKBridge::Ads::AdsBaseBridge::CloseHoldSeconds + 0.1);
    EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
    // The video comes first in the record, then the fallback if there is one. At level 3, 5 s
    // gives "int ad_rvundone" and 21 s gives the reward in its place; at level 2, 5 s gives
    // neither.
    std::vector<std::string> expected{"rv ad_rv_energy"};
    for (const std::string& placement : c.interstitials)
        expected.push_back("int " + placement);
    EXPECT_EQ(bridge->shown, expected);
    // Idle again: later messages of the placement reach nobody.
    Sdk(BridgeAdState::Rewarded);
    Sdk(BridgeAdState::Closed);
    loop.RunFrame();
    EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    , ShortVideoTest,
    ::testing::Values(ShortVideoCase{"FiveSecondsAtLevelTwo", 2, 5, false, {}},
                      ShortVideoCase{"FiveSecondsAtLevelThree", 3, 5, false, {"ad_rvundone"}},
                      ShortVideoCase{"TwentyOneSecondsAtLevelThree", 3, 21, true, {}}),
    [](const ::testing::TestParamInfo<ShortVideoCase>& info) { return std::string(info.param.name); });

TEST_F(AdsButtonTest, TheFallbackInterstitialIsStillSubjectToPacing) {
    level = 3;
    AdsConfig::Instance()->PublicAdCdTime = 30;
    ads->ShouldShowInterAd = [] { return true; };
    // A show time of zero counts as the start of the run, so an interstitial would be blocked
    // during the first 30 s anyway. Waiting 60 s leaves the video as the one reason for the block.
    Seconds(60);
    button->onClick.Invoke();
    Sdk(BridgeAdState::Opened);
    Sdk(BridgeAdState::Shown);
    Seconds(5);
    Sdk(BridgeAdState::Closed);
    // Long enough for the held close to come out, yet 5 + 4 = 9 s after Shown is still within the
    // 30 s cool-down.
    Seconds(4);
    EXPECT_EQ(bridge->shown, (std::vector<std::string>{"rv ad_rv_energy"})) << "the video was shown 9 s ago";
}

TEST_F(AdsButtonTest, ARewardPaysOnceAndTwoClicksWithinASecondShowOneVideo) {
    button->onClick.Invoke();
    Seconds(0.5);
    // Half a second after the first press, inside the one-second throttle, so it is ignored.
    button->onClick.Invoke();
    EXPECT_EQ(bridge->shown.size(), 1u);
    Sdk(BridgeAdState::Opened);
    Sdk(BridgeAdState::Rewarded);
    Sdk(BridgeAdState::Closed);
    loop.RunFrame();
    EXPECT_EQ(rewards, 1);
    // The next press comes at least 1.5 s after the first, beyond the throttle.
    Seconds(1);
    button->onClick.Invoke();
    EXPECT_EQ(bridge->shown.size(), 2u) << "the throttle lets a click through after a second";
}

TEST_F(AdsButtonTest, NoVideoReadyToastsCallsOnNotReadyAndLeavesNoListener) {
    bridge->videoReady = false;
    int notReady = 0;
    ads->OnNotReady = [&] { ++notReady; };
    button->onClick.Invoke();
    EXPECT_EQ(toasts, (std::vector<std::string>{"视频正在加载，请稍后尝试"}));
    EXPECT_EQ(notReady, 1);
    EXPECT_TRUE(bridge->shown.empty());
    // A listener left behind by the failed press would turn this message into a reward.
    Sdk(BridgeAdState::Rewarded);
    Sdk(BridgeAdState::Closed);
    loop.RunFrame();
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsButtonTest, AShouldShowAdThatSaysNoStopsThePress) {
    ads->ShouldShowAd = [] { return false; };
    // The refusal is silent: no video is asked for and the player is told nothing.
    button->onClick.Invoke();
    EXPECT_TRUE(bridge->shown.empty());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(AdsButtonTest, SoundAndMusicAreSilentWhileAVideoPlaysAndComeBackAfter) {
    KorvoFramework::Audio::AudioManager& audio = *KorvoFramework::Audio::AudioManager::Instance();
    // The two volumes differ, so restoring one from the other would be noticed.
    audio.SetSoundVolume(0.7f);
    audio.SetMusicVolume(0.4f);
    button->onClick.Invoke();
    Sdk(BridgeAdState::Opened);
    // Opened is still in the queue until this frame delivers it, and the volumes drop to zero with
    // it.
    loop.RunFrame();
    EXPECT_EQ(audio.SoundVolume(), 0.0f);
    EXPECT_EQ(audio.MusicVolume(), 0.0f);
    Sdk(BridgeAdState::Rewarded);
    Sdk(BridgeAdState::Closed);
    loop.RunFrame();
    EXPECT_FLOAT_EQ(audio.SoundVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.4f);
    EXPECT_EQ(rewards, 1);
}

struct PacingCase {
    const char* name;
    // Both cool-downs are in seconds, and 0 means no wait at all, as the first case shows 0.1 s
    // after an ad.
    int publicCd;
    int interCd;
    double lastRv;    // seconds since start, 0 for never
    double lastInter; // likewise
    double now;
    bool shows;
};

class PacingTest : public AdsButtonTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(PacingTest, InterstitialsWaitForBothCoolDowns) {
    const PacingCase& c = GetParam();
    AdsConfig::Instance()->PublicAdCdTime = c.publicCd;
    AdsConfig::Instance()->InterAdCdTime = c.interCd;
    Seconds(c.now);
    // The show times are set after the clock has moved, so nothing that runs on the way can change
    // them.
    helper().m_lastRvAdShowTime = static_cast<float>(c.lastRv);
    helper().m_lastInterAdShowTime = static_cast<float>(c.lastInter);
    EXPECT_EQ(helper().ShouldShowInterAd(), c.shows);
    // The rule is tested twice, once as a question above and once through ShowAd, which must drop
    // the ad when the answer was no.
    helper().ShowAd("ad_int_auto", BridgeAdType::Interstitial);
    EXPECT_EQ(bridge->shown.size(), c.shows ? 1u : 0u);
}

// With a public cool-down of 30 and a video at 100, 120 is 20 s later and blocks, while 131 is 31
// s later and passes. The fourth case has the same 31 s, but the interstitial cool-down asks for
// 60. In the last case the show time 0 still counts as a moment, so 20 s is too early.
INSTANTIATE_TEST_SUITE_P(
    , PacingTest,
    ::testing::Values(PacingCase{"NoCoolDownsRightAfterAVideo", 0, 0, 10, 10, 10.1, true},
                      PacingCase{"TwentySecondsAfterAVideo", 30, 0, 100, 0, 120, false},
                      PacingCase{"ThirtyOneSecondsAfterAVideo", 30, 0, 100, 0, 131, true},
                      PacingCase{"ThirtyOneSecondsButTheInterCoolDownBlocks", 30, 60, 100, 100, 131, false},
                      PacingCase{"FirstLaunchBeforeTheCoolDown", 30, 0, 0, 0, 20, false}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.name); });

TEST_F(AdsButtonTest, ShownSetsTheShowTimeOfItsTypeAndNativeAdsWaitForTheStartLevel) {
    Seconds(12);
    Sdk(BridgeAdState::Shown, BridgeAdType::Interstitial, "ad_int_auto");
    loop.RunFrame();
    // The tolerance of 0.1 s covers the short time between queuing Shown and its delivery.
    EXPECT_NEAR(helper().m_lastInterAdShowTime, 12, 0.1);
    EXPECT_EQ(helper().m_lastRvAdShowTime, 0);
    level = 2;
    // Native ads start at level 3, so 2 and 3 are the two sides of the limit.
    EXPECT_FALSE(helper().ShouldShowNativeAd());
    level = 3;
    EXPECT_TRUE(helper().ShouldShowNativeAd());
    helper().ShowNativeAd("ad_native_me_info");
    // The time is above zero while a native ad is up, and removing the ad sets it back to zero.
    EXPECT_GT(helper().LastBannerAdShowTime, 0);
    helper().RemoveNativeAd("ad_native_me_info");
    EXPECT_EQ(helper().LastBannerAdShowTime, 0);
}

} // namespace
} // namespace Tesselle::SDK::Ads
