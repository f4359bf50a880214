/*
 * Plays the game program against its embedded server and checks what a rewarded video pays, with
 * the simulated bridge and with the desktop SDK. AdsSession starts the game, waits until it is
 * connected, and wraps the JSON commands the tests send. A test opens a popup, clicks its video
 * button, moves game time past the video and compares the state with the one before. Two clocks
 * are at work: commands move game time, while the SDK's loading needs real time, so each popup
 * helper ends with a short real wait. Quit comes last and checks the exit status.
 */
#include "GameProcess.h"
#include "SessionSteps.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Tesselle::App::Testing {
namespace {

using nlohmann::json;

// The video buttons of the game, played against the embedded server, in each ad mode.
class AdsSession {
public:
    explicit AdsSession(std::vector<std::string> args) : game(data.Path(), WithSeed(std::move(args))) {
        // Moves game time in steps of 250 ms, at most 40 of them, until the game scene is up, `sp`
        // has a value and single mode is off. If that never happens the loop simply ends, and the
        // test fails on its own checks.
        for (int waited = 0; waited < 10'000; waited += 250) {
            const json state = Ok(game, {{"cmd", "state"}});
            if (state["scene"] == "GameScene" && !state["sp"].is_null() && state["singleMode"] == false)
                break;
            Ok(game, {{"cmd", "advance"}, {"ms", 250}});
        }
        Ok(game, {{"cmd", "idle"}, {"timeoutMs", 10'000}});
        LetTheSdkAnswer();
    }

    json State() { return Ok(game, {{"cmd", "state"}}); }
    void Click(const std::string& path) {
        Ok(game, {{"cmd", "click"}, {"path", path}});
        // Lets the effects of the click settle, so that a State call right after it sees the
        // outcome.
        Ok(game, {{"cmd", "idle"}, {"timeoutMs", 5'000}});
    }
    void Advance(int ms) { Ok(game, {{"cmd", "advance"}, {"ms", ms}}); }
    // The desktop SDK loads on its own thread in real time, while automation moves game time
    // only: give it real time, a few frames at a time.
    void LetTheSdkAnswer() {
        // Five rounds give the SDK's thread about 300 ms of real time and the game 250 ms of its
        // own.
        for (int i = 0; i < 5; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            Advance(50);
        }
    }
    void OpenEnergyPopup() {
        Click("UIGamePage/TopBar/EnergyObject/AddBtn");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(PageOpen(State(), "UIAddEnergyPopup"));
        LetTheSdkAnswer();
    }
    void OpenRefreshPopup() {
        Click("UIGamePage/BottomBar/RefreshBtn");
        ASSERT_TRUE(PageOpen(State(), "UIGamePropPopup"));
        LetTheSdkAnswer();
    }
    void Quit() {
        Ok(game, {{"cmd", "quit"}});
        EXPECT_EQ(game.Wait(), 0);
    }

    // Must stay declared before `game`: the game is started with this folder's path, and members
    // are destroyed in reverse order, so the folder outlives the process.
    TempDir data;
    GameProcess game;

private:
    static std::vector<std::string> WithSeed(std::vector<std::string> args) {
        args.insert(args.end(), {"--seed", "7"});
        return args;
    }
};

// An ad loads in 50 ms, well inside the real time LetTheSdkAnswer allows.
const std::vector<std::string> NativeArgs{"--sdk", "simulated-native", "--ad-load-seconds", "0.05"};

struct ModeCase {
    const char* name;
    std::vector<std::string> args;
    int videoMs; // how long the video keeps the game waiting
};

class AdsModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(AdsModeTest, TheEnergyVideoRefillsThroughTheServerAndThePropVideoAddsTheProp) {
    AdsSession session(GetParam().args);
    const int sp = session.State()["sp"];
    session.OpenEnergyPopup();
    session.Click("UIAddEnergyPopup/m_WatchAdBtn");
    // 3.5 s on top of the video leave room for its close and for the reward: 18.5 s in all for the
    // desktop SDK, 3.5 s for the bridge.
    session.Advance(GetParam().videoMs + 3'500);
    json state = session.State();
    EXPECT_EQ(state["sp"], sp + 3) << "the server's refill: " << state.dump();
    EXPECT_FALSE(PageOpen(state, "UIAddEnergyPopup"));
    // The request has to appear in the log, so points added by the client alone wouldn't pass.
    EXPECT_TRUE(session.game.WaitForLog("POST /v1/game/sp/add", 5'000));

    session.OpenRefreshPopup();
    session.Click("UIGamePropPopup/Panel/GetButton");
    session.Advance(GetParam().videoMs + 3'500);
    state = session.State();
    EXPECT_EQ(state["props"]["refresh"], 1) << state.dump();
    EXPECT_FALSE(PageOpen(state, "UIGamePropPopup"));
    EXPECT_TRUE(session.game.LoggedFailures().empty());
    session.Quit();
}

INSTANTIATE_TEST_SUITE_P(, AdsModeTest,
                         ::testing::Values(ModeCase{"SimulatedBridge", {}, 0},
                                           ModeCase{"DesktopSdk", NativeArgs, 15'000}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(AdsSessionTest, TheDesktopSdksVideoStaysOnScreenForItsLengthAndClosingAtFiveSecondsPaysNothing) {
    AdsSession session(NativeArgs);
    session.OpenRefreshPopup();
    session.Click("UIGamePropPopup/Panel/GetButton");
    json ad = session.State()["ad"];
    ASSERT_FALSE(ad.is_null());
    EXPECT_EQ(ad["type"], "rewarded");
    EXPECT_EQ(ad["placement"], "ad_rv_auto");
    EXPECT_FALSE(ad["closable"]);
    EXPECT_FALSE(Ok(session.game, {{"cmd", "close_ad"}})["closed"]) << "not before 5 s";
    session.Advance(5'000);
    ad = session.State()["ad"];
    ASSERT_TRUE(ad["closable"]);
    // 15 s of video less the 5 s just played, with a little slack for frame steps.
    EXPECT_NEAR(ad["secondsLeft"].get<double>(), 10, 0.1);
    EXPECT_TRUE(Ok(session.game, {{"cmd", "close_ad"}})["closed"]);
    session.Advance(4'000); // the close is held 3 s for a reward that does not come
    json state = session.State();
    EXPECT_TRUE(state["ad"].is_null());
    EXPECT_EQ(state["props"]["refresh"], 0);
    EXPECT_TRUE(PageOpen(state, "UIGamePropPopup")) << "no reward, so the popup stays";

    // Played through, the video stays on screen for its whole 15 s, then pays.
    session.LetTheSdkAnswer();
    // The popup stayed open without a reward, so its button can be clicked again at once.
    session.Click("UIGamePropPopup/Panel/GetButton");
    session.Advance(14'500);
    EXPECT_FALSE(session.State()["ad"].is_null()) << "still on screen at 14.5 s";
    session.Advance(4'000);
    state = session.State();
    EXPECT_TRUE(state["ad"].is_null());
    // Was 0 after the early close, so exactly one of the two videos has paid.
    EXPECT_EQ(state["props"]["refresh"], 1);
    session.Quit();
}

} // namespace
} // namespace Tesselle::App::Testing
