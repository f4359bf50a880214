/*
 * Drives the ads bridge by hand on a virtual clock and checks what its listeners hear, in what
 * order and on which frame. Messages go into the bridge's queue, timers run with the main loop,
 * and a Tick delivers what is due to the listeners that match in placement and type. The fixture
 * keeps one wildcard listener whose text log many of the tests compare. Two further tests use the
 * default bridge directly, to check the messages it makes itself when an ad is shown or closed.
 */
#include "sdk/bridge/DefaultAdsBridge.h"

#include "engine/core/MainLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace SDKBridge::Ads {
namespace {

using State = BridgeAdState;
using Type = BridgeAdType;

// Leaves out the last two fields of the message, so comparing these texts says nothing about them.
std::string Describe(const AdsStateMessage& message) {
    return ToString(message.adType) + " " + ToString(message.adState) + " " + message.placement;
}

// A bridge whose interstitials are never ready, counting the loads the reload rules start.
class UnreadyBridge : public DefaultAdsBridge {
public:
    int interstitialLoads = 0;

protected:
    // Answering false also keeps a registration for an interstitial silent, since a ready ad is
    // answered with Ready on the spot.
    bool IsInterstitialReady(const std::string&) override { return false; }
    void LoadInterstitial(const std::string&, const AdSettings*) override { ++interstitialLoads; }
};

class AdsBaseBridgeTest : public ::testing::Test {
protected:
    AdsBaseBridgeTest() {
        // An empty placement with Type::Unknown matches whatever placement and type a message has.
        // The token is kept so that a test can remove this listener.
        wildcard = bridge.RegesterAdState(
            "", Type::Unknown, [this](const AdsStateMessage& message) { seen.push_back(Describe(message)); });
    }

    void Sdk(State state, const std::string& placement = "ad_rv_auto", Type type = Type::RewardedVideo) {
        // This queues the message and no more; listeners hear nothing until a later Tick.
        bridge.EnqueueAdState(AdsStateMessage(type, state, placement, 0, ""));
    }
    // One frame: timers run, then the delivery pass (the Bridge component ticks in Update).
    void Frame() {
        loop.RunFrame();
        bridge.Tick();
    }
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i)
            Frame();
    }

    // Declared before the bridge, so it is built first and destroyed last, and the bridge has a
    // loop for its whole life.
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    UnreadyBridge bridge;
    AdMessageListennerToken wildcard;
    std::vector<std::string> seen;
};

TEST_F(AdsBaseBridgeTest, AClosedVideoWhoseRewardFollowsASecondLaterIsDeliveredRewardedFirst) {
    Sdk(State::Closed);
    // Sixty frames are one second, well inside the three-second hold.
    Frames(60);
    EXPECT_TRUE(seen.empty()) << "the close is held for its reward";
    Sdk(State::Rewarded);
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"RewardedVideo Rewarded ad_rv_auto",
                                              "RewardedVideo Closed ad_rv_auto"}));
    // Four seconds go past the moment at which the held close would have come out by itself.
    Frames(4 * 60);
    EXPECT_EQ(seen.size(), 2u) << "the released close is not delivered again by its timer";
}

TEST_F(AdsBaseBridgeTest, AClosedVideoWithoutRewardIsDeliveredAloneThreeSecondsLater) {
    Sdk(State::Closed);
    // The hold is 3 * 60 = 180 frames. Nothing may come by frame 178, and the close must be out by
    // frame 181.
    Frames(3 * 60 - 2);
    EXPECT_TRUE(seen.empty());
    Frames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"RewardedVideo Closed ad_rv_auto"}));
}

TEST_F(AdsBaseBridgeTest, ARewardBeforeTheCloseIsDeliveredInOrderWithoutDelay) {
    Sdk(State::Rewarded);
    Sdk(State::Closed);
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"RewardedVideo Rewarded ad_rv_auto",
                                              "RewardedVideo Closed ad_rv_auto"}));
    // The flag is spent: the next close is held again.
    Sdk(State::Closed);
    // A flag still set would let this close through at once and make the count 3.
    Frame();
    EXPECT_EQ(seen.size(), 2u);
}

// One close is held at a time. The second pushes out the first and takes its place, then waits its
// own three seconds, which is why it comes 180 frames later.
TEST_F(AdsBaseBridgeTest, ASecondCloseReleasesTheHeldOneAtOnce) {
    Sdk(State::Closed, "first");
    Sdk(State::Closed, "second");
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"RewardedVideo Closed first"}));
    Frames(3 * 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"RewardedVideo Closed first", "RewardedVideo Closed second"}));
}

TEST_F(AdsBaseBridgeTest, RegisteringForAReadyAdAnswersReadyAtOnceWithAnEmptyPlacement) {
    std::vector<AdsStateMessage> got;
    bridge.RegesterAdState("ad_rv_auto", Type::RewardedVideo,
                           [&](const AdsStateMessage& message) { got.push_back(message); });
    // No frame has run, so the answer must come from inside the registration call.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], AdsStateMessage(Type::RewardedVideo, State::Ready, "", 0, ""));
    bridge.RegesterAdState("ad_int_auto", Type::Interstitial,
                           [&](const AdsStateMessage& message) { got.push_back(message); });
    EXPECT_EQ(got.size(), 1u) << "an interstitial that is not ready says nothing";
}

TEST_F(AdsBaseBridgeTest, MessagesReachTheirPlacementAndTypeAndEveryWildcard) {
    std::vector<std::string> exact;
    bridge.RegesterAdState("ad_rv_auto", Type::RewardedVideo,
                           [&](const AdsStateMessage& message) { exact.push_back(Describe(message)); });
    Frame();
    exact.clear(); // the immediate Ready
    Sdk(State::Opened);
    Sdk(State::Opened, "ad_rv_other");
    Sdk(State::Opened, "ad_rv_auto", Type::Interstitial);
    Sdk(State::Opened, "AD_RV_AUTO");
    Frame();
    // Of the four messages, one differs in placement, one in type and one in letter case, which
    // leaves a single match.
    EXPECT_EQ(exact, (std::vector<std::string>{"RewardedVideo Opened ad_rv_auto"}));
    // Four Opened messages and no more: the Ready given on registration went to the new listener
    // alone.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(AdsBaseBridgeTest, ListenersAddedOrRemovedDuringDeliveryTakeEffectOnTheNextPass) {
    std::vector<std::string> late;
    AdMessageListennerToken lateToken;
    AdMessageListennerToken self;
    int selfCalls = 0;
    // The token is captured by reference because it is assigned after the lambda is made.
    // Interstitials are not ready here, so the listener is not called before that assignment.
    self = bridge.RegesterAdState("p", Type::Interstitial, [&](const AdsStateMessage&) {
        ++selfCalls;
        bridge.UnRegisterAdState(self);
        lateToken = bridge.RegesterAdState("p", Type::Interstitial, [&](const AdsStateMessage& message) {
            late.push_back(Describe(message));
        });
    });
    Sdk(State::Shown, "p", Type::Interstitial);
    Sdk(State::Clicked, "p", Type::Interstitial);
    // Both messages go out in this pass. Each calls the listener, which registers a late one each
    // time, so two late listeners wait for the next pass.
    Frame();
    EXPECT_EQ(selfCalls, 2) << "still registered for the rest of the pass";
    EXPECT_TRUE(late.empty());
    Sdk(State::Opened, "p", Type::Interstitial);
    Frame();
    EXPECT_EQ(selfCalls, 2);
    EXPECT_EQ(late.size(), 2u) << "both late registrations hear it";
}

TEST_F(AdsBaseBridgeTest, AListenerThatThrowsIsSkippedAndTheOthersStillHear) {
    bridge.UnRegisterAdState(wildcard);
    // A removal takes effect on the next pass, so one is run first. With the old wildcard still
    // there, the log below could hold the message twice.
    Frame();
    bridge.RegesterAdState("", Type::Unknown,
                           [](const AdsStateMessage&) { throw std::runtime_error("broken"); });
    wildcard = bridge.RegesterAdState(
        "", Type::Unknown, [this](const AdsStateMessage& message) { seen.push_back(Describe(message)); });
    Sdk(State::Shown, "p", Type::Interstitial);
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"Interstitial Shown p"}));
}

TEST_F(AdsBaseBridgeTest, AnErrorReloadsTenSecondsLaterAndACloseReloadsAtOnce) {
    Sdk(State::Error, "p", Type::Interstitial);
    Frame();
    EXPECT_EQ(bridge.interstitialLoads, 0);
    // Ten seconds are 600 frames: no load may have started after 598 more frames, and one must
    // have after 601.
    Frames(10 * 60 - 2);
    EXPECT_EQ(bridge.interstitialLoads, 0);
    Frames(3);
    EXPECT_EQ(bridge.interstitialLoads, 1);
    Sdk(State::Closed, "p", Type::Interstitial);
    Frame();
    EXPECT_EQ(bridge.interstitialLoads, 2);
}

TEST(DefaultAdsBridgeTest, AClosedNativeAdIsAnsweredByReadyInTheSamePassAfterTheClose) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    DefaultAdsBridge bridge;
    std::vector<std::string> seen;
    bridge.RegesterAdState("", Type::Unknown,
                           [&](const AdsStateMessage& message) { seen.push_back(Describe(message)); });
    bridge.CloseAd("ad_native_me_info", Type::Native);
    // A single Tick has to carry both messages, so the Ready that answers the close cannot wait
    // for another pass.
    bridge.Tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"Native Closed ad_native_me_info",
                                              "Native Ready ad_native_me_info"}));
}

TEST(DefaultAdsBridgeTest, ASimulatedVideoPlaysItsWholeRunOnTheNextPass) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    DefaultAdsBridge bridge;
    std::vector<std::string> seen;
    bridge.RegesterAdState("", Type::Unknown,
                           [&](const AdsStateMessage& message) { seen.push_back(Describe(message)); });
    bridge.ShowAd("v", Type::RewardedVideo, nullptr);
    bridge.ShowAd("i", Type::Interstitial, nullptr);
    bridge.ShowAd("n", Type::Native, nullptr);
    EXPECT_TRUE(seen.empty());
    bridge.Tick();
    // The interstitial's run is the video's without Rewarded. The video's close is not held,
    // because its reward stands before it in the queue.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "RewardedVideo Opened v", "RewardedVideo Shown v", "RewardedVideo Playended v",
                        "RewardedVideo Rewarded v", "RewardedVideo Closed v", "Interstitial Opened i",
                        "Interstitial Shown i", "Interstitial Playended i", "Interstitial Closed i"}))
        << "a native ad is never ready, so it does not show";
}

} // namespace
} // namespace SDKBridge::Ads
