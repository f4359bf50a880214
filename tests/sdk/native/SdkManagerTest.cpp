/*
 * Sends ad calls along the path between the game's bridge and the native SDK, with a scripted
 * native object at the far end. On the way down, loads and shows asked of the bridge are compared
 * with the calls that object recorded. On the way up, tests call the listener it was given and run
 * frames until the callbacks come out as the game's messages, one a frame. Two tests need no
 * bridge: they check how type and placement names lead to an ad unit, and the JSON text of the
 * native view records.
 */
#include "sdk/native/SdkManager.h"

#include "engine/core/MainLoop.h"
#include "engine/scene/GameObject.h"
#include "sdk/bridge/Bridge.h"
#include "sdk/bridge/OrvaneAdsSDKBridge.h"
#include "sdk/native/AdsHelper.h"
#include "sdk/native/OrvaneNativeView.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Orvane::Sdk {
namespace {

// The native ads object as a script: ready when told, and it remembers what it was asked.
class RecordingAds : public Native::AdsBridge {
public:
    // Handed over when the SDK is installed. Tests call it to play the native side.
    std::shared_ptr<Native::AdListener> listener;
    // Answers for videos and interstitials alike.
    bool ready = true;
    // One entry for each load, show or removal of a video, interstitial or native ad, with its
    // arguments and in call order. Banner and offer wall calls leave no entry.
    std::vector<std::string> calls;

    void setAdListener(std::shared_ptr<Native::AdListener> adListener) override { listener = adListener; }
    bool isAdsReady() override { return true; }
    bool isRewardedVideoReady(const std::string&) override { return ready; }
    bool isInterstitialReady(const std::string&) override { return ready; }
    void loadRewardVideo(const std::string& p) override { calls.push_back("loadRewardVideo " + p); }
    void loadInterstitial(const std::string& p) override { calls.push_back("loadInterstitial " + p); }
    void showRewardedVideo(const std::string& p) override { calls.push_back("showRewardedVideo " + p); }
    void showInterstitial(const std::string& p) override { calls.push_back("showInterstitial " + p); }
    void showNativeAd(const std::string& p, const std::string& json) override {
        calls.push_back("showNativeAd " + p + " " + json);
    }
    void removeNativeAd(const std::string& p) override { calls.push_back("removeNativeAd " + p); }
    void showBanner(const std::string&) override {}
    void removeBanner(const std::string&) override {}
    void loadOfferWall(const std::string&) override {}
    bool isOfferWallReady(const std::string&) override { return false; }
    void showOfferWall(const std::string&) override {}
    int getCreditedValue() override { return 0; }
    void setUserId(const std::string&) override {}
};

// Fills the second place that UseNativeSdk asks for. It reports nothing ready, answers with empty
// strings and ignores what it is told, so the tests deal with the ads object alone.
class QuietServices : public Native::PellamBridge {
public:
    void setMessageCallBackListener(std::shared_ptr<Native::MessageListener>) override {}
    bool isEventTrackerReady() override { return false; }
    void logAppsFlyerEvent(const std::string&, const std::string&) override {}
    void logFireBaseEvent(const std::string&, const std::string&) override {}
    void logGameAnalyticEvent(const std::string&, double) override {}
    void logGameAnalyticCustomDimension(int, const std::string&) override {}
    void logGameAnalyticGameProgress(int, const std::string&, const std::string&, const std::string&,
                                     int) override {}
    void rateUs() override {}
    std::string getDeviceId() override { return ""; }
    std::string getChannel() override { return ""; }
    std::string getCountryCode() override { return ""; }
    std::string getSystemVersion() override { return ""; }
    std::string getAppVersionName() override { return ""; }
    std::string getDeepLinkUrlScheme() override { return ""; }
    std::string getConversionData() override { return ""; }
    bool isRemoteConfigReady() override { return false; }
    std::string getRemoteConfig(const std::string&) override { return ""; }
    void facebookLogin() override {}
    void facebookLogout() override {}
};

std::string Describe(const SDKBridge::AdsStateMessage& message) {
    return SDKBridge::ToString(message.adType) + " " + SDKBridge::ToString(message.adState) + " " +
           message.placement;
}

// The game's Bridge on the SDK path, with the source tree's ad configuration.
class SdkPathTest : public ::testing::Test {
protected:
    SdkPathTest() {
        // The ads member already has its value here, because default member initializers run
        // before the constructor's body.
        SdkManager::UseNativeSdk(ads, std::make_shared<QuietServices>());
        bridge = SDKBridge::Bridge::Instance();
        bridge->RegesterAdState(
            "", SDKBridge::BridgeAdType::Unknown,
            [this](const SDKBridge::AdsStateMessage& message) { seen.push_back(Describe(message)); });
        // Tests use ads->listener without a null check, so the installation must have passed it on
        // by the time this constructor ends.
        loop.RunFrame();
    }
    // The SDK is set through a static call and would outlast the fixture if it were not taken out.
    ~SdkPathTest() override { SdkManager::UseNativeSdk(nullptr, nullptr); }

    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
    SDKBridge::Bridge* bridge = nullptr;
    std::vector<std::string> seen;
};

TEST_F(SdkPathTest, ARewardAndACloseInOneFrameAreDispatchedOnTwoFrames) {
    ASSERT_NE(SdkManager::getInstance(), nullptr);
    // Both callbacks are in before a frame runs, yet each frame dispatches one. The reward goes
    // first, so the close is not held for it and comes out on the second frame.
    ads->listener->rewarded("rewarded", "ad_rv_auto");
    ads->listener->closed("rewarded", "ad_rv_auto");
    loop.RunFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"RewardedVideo Rewarded ad_rv_auto"}));
    loop.RunFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"RewardedVideo Rewarded ad_rv_auto",
                                              "RewardedVideo Closed ad_rv_auto"}));
    EXPECT_EQ(ads->calls, std::vector<std::string>{}) << "a ready video is not loaded again after its close";
}

TEST_F(SdkPathTest, CallbacksFindTheirUnitByNameIgnoringCaseOrTheFirstOfTheirTypeForUnknown) {
    ads->listener->shown("REWARDED", "AD_RV_AUTO");
    // The placement unknown selects the first configured unit of the type, here ad_int_auto.
    ads->listener->shown("inter", "unknown");
    // This name matches no unit, and the type on the next line is blank. Both are dropped, and
    // neither may stop the clicked callback queued behind them.
    ads->listener->shown("inter", "not_configured");
    ads->listener->shown(" ", "ad_rv_auto");
    ads->listener->clicked("rewarded", "ad_rv_auto");
    // Five callbacks at one a frame need up to five frames.
    loop.RunFrames(5);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"RewardedVideo Shown ad_rv_auto", "Interstitial Shown ad_int_auto",
                                        "RewardedVideo Clicked ad_rv_auto"}))
        << "an unconfigured placement and a blank type are dropped, and later callbacks still flow";
}

TEST_F(SdkPathTest, ANativeUnitsCallbackReachesOnlyWildcardsAndNativeAdsAreNeverReady) {
    std::vector<std::string> exact;
    bridge->RegesterAdState(
        "ad_native_me_info", SDKBridge::BridgeAdType::Native,
        [&](const SDKBridge::AdsStateMessage& message) { exact.push_back(Describe(message)); });
    // The game gets this with the type Unknown, so the exact listener, which asks for Native, does
    // not match, while the wildcard does.
    ads->listener->shown("native", "ad_native_me_info");
    loop.RunFrames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"Unknown Shown ad_native_me_info"}));
    EXPECT_TRUE(exact.empty());
    bridge->LoadAd("ad_native_me_info", SDKBridge::BridgeAdType::Native);
    bridge->ShowAd("ad_native_me_info", SDKBridge::BridgeAdType::Native);
    EXPECT_FALSE(bridge->IsAdReady("ad_native_me_info", SDKBridge::BridgeAdType::Native));
    // Neither the load nor the show above is passed on to the native object.
    EXPECT_TRUE(ads->calls.empty());
}

TEST_F(SdkPathTest, LoadsAndShowsReachTheNativeObjectAndAnErrorReloadsTenSecondsLater) {
    ads->ready = false;
    bridge->ShowAd("ad_int_auto", SDKBridge::BridgeAdType::Interstitial);
    EXPECT_TRUE(ads->calls.empty()) << "not ready: dropped";
    // A load is passed on although nothing is ready, unlike the show before it. This is the first
    // of the two entries expected below.
    bridge->LoadAd("ad_int_auto", SDKBridge::BridgeAdType::Interstitial);
    ads->listener->error("inter", "ad_int_auto", 3, "no fill");
    // These frames bring the error to the bridge, which starts the ten-second wait that RunFor
    // then completes.
    loop.RunFrames(2);
    loop.RunFor(10'000);
    // One load is the test's own and the other is the reload; the dropped show has left no entry
    // between them.
    EXPECT_EQ(ads->calls,
              (std::vector<std::string>{"loadInterstitial ad_int_auto", "loadInterstitial ad_int_auto"}));
    ads->ready = true;
    bridge->ShowAd("ad_rv_auto", SDKBridge::BridgeAdType::RewardedVideo);
    // No frame runs in between, so the show must reach the native object straight from the call.
    EXPECT_EQ(ads->calls.back(), "showRewardedVideo ad_rv_auto");
}

TEST(ParseAdPlacementNameTest, ABlankTypeIsAnErrorAndUnknownNamesHaveNoUnit) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    // The unit ids differ, so the checks below can tell which unit was found.
    AdsHelper::SetAds({AdUnit{"ad_rv_auto", AdType::rewarded, "u1", NetWorkSource::desktop, false, {}, {}},
                       AdUnit{"ad_int_auto", AdType::inter, "u2", NetWorkSource::desktop, false, {}, {}}});
    // An empty type and one made of blanks are both refused with an exception, while a name that
    // matches no unit gives an empty result.
    EXPECT_THROW(AdsHelper::parseAdPlacementName("", "ad_rv_auto"), std::invalid_argument);
    EXPECT_THROW(AdsHelper::parseAdPlacementName("  ", "ad_rv_auto"), std::invalid_argument);
    EXPECT_EQ(AdsHelper::parseAdPlacementName("rewarded", "Ad_Rv_Auto")->unit_id, "u1");
    // Both the type and the word unknown are read without regard to case, and u2 is the one
    // interstitial unit in the table.
    EXPECT_EQ(AdsHelper::parseAdPlacementName("Inter", "UNKNOWN")->unit_id, "u2");
    EXPECT_FALSE(AdsHelper::parseAdPlacementName("rewarded", "ad_rv_elsewhere"));
    EXPECT_FALSE(AdsHelper::parseAdPlacementName("banner", "unknown")) << "no banner unit";
    EXPECT_EQ(AdsHelper::GetAdAction("PlayEnded"), AdAction::playended);
    // A name outside the known actions gives unknown and does not throw.
    EXPECT_EQ(AdsHelper::GetAdAction("finished"), AdAction::unknown);
    EXPECT_EQ(AdsHelper::GetAdType("offerwall"), AdType::offerwall);
    // The unit table is set through a static call, so it is emptied for the tests that follow.
    AdsHelper::SetAds({});
}

TEST(NativeRecordsTest, JsonIsExactlyTheDocumentedText) {
    OrvaneNativeView view;
    // Parts that are not set are left out, so an untouched view is an empty object.
    EXPECT_EQ(view.toJSON(), "{}");
    // The arguments are x, y, width, height, background colour, text colour and text size.
    // usesPixel is not among them and comes out as false.
    view.config.parentProperty = OrvaneNativeItemProperty(10, 20, 300, 150, "#FFFFFF", "#000000", 24);
    EXPECT_EQ(view.toJSON(), R"({"parent":{"x":10,"y":20,"width":300,"height":150,"usesPixel":false,)"
                             R"("backgroundColor":"#FFFFFF","textColor":"#000000","textSize":24}})");

    OrvaneNativeAdViewAttributes attributes(40, 900, 640, 200, 720, 1280);
    // The keys do not follow the order of the arguments: the fourth, 200, is written first as
    // heightPixel. The texts are compared character by character, so moving a key fails the test.
    EXPECT_EQ(
        attributes.toJSON(),
        R"({"heightPixel":200,"upperLeftCornerX":40,"upperLeftCornerY":900,"widthPixel":640,)"
        R"("refScreenWidth":720,"refScreenHeight":1280,"backgroundColorHex":"","titleTextColorHex":"",)"
        R"("descriptionTextColorHex":"","buttonColorHex":"","buttonTextColorHex":"","buttonBorderColorHex":"",)"
        R"("advertiserNameColorHex":"","adChoicesForegroundColorHex":""})");
    attributes.setBackgroundColor("#112233").setButtonColor("#445566");
    // Reading the text back and writing it again must lose nothing, including the two colours just
    // set.
    EXPECT_EQ(OrvaneNativeAdViewAttributes::FromJSON(attributes.toJSON()).toJSON(), attributes.toJSON());
    // Backs up the comparison above, which would also hold if both texts lacked the colour.
    EXPECT_NE(attributes.toJSON().find(R"("buttonColorHex":"#445566")"), std::string::npos);
}

} // namespace
} // namespace Orvane::Sdk
