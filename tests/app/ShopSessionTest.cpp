/*
 * Follows the player's cash through a shop purchase and a gift card, checking the game's state,
 * its texts and its clipboard along the way. A server configuration written before the start fixes
 * the balance and the delay before a card is issued, so the amounts can be checked exactly: 25.00,
 * less 0.50 for the hammer, is 24.50, and less 20.00 for the card is 4.50. Each step starts from
 * the page the previous one left open, so the order cannot be changed. Most waits advance game
 * time, but the issue of the card needs real time.
 */
#include "GameProcess.h"
#include "SessionSteps.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace Tesselle::App::Testing {
namespace {

using nlohmann::json;

// The path of the first button shown whose path starts with `prefix` and ends with `suffix`.
std::optional<std::string> ButtonPath(GameProcess& game, const std::string& prefix,
                                      const std::string& suffix) {
    // Asks for the list afresh at each call, so callers can repeat it until a button appears. The
    // middle of the path is free: "UIToolsShop/" and "UIToolsShopItem_2/Buy" match whatever
    // containers lie between them.
    const json listed = Ok(game, {{"cmd", "buttons"}});
    for (const json& button : listed["buttons"]) {
        const std::string path = button["path"];
        if (path.starts_with(prefix) && path.ends_with(suffix))
            return path;
    }
    return std::nullopt;
}

// Advances game time until the text at `path` exists, at most 5 s of it.
bool WaitForObject(GameProcess& game, const std::string& path) {
    // Looks up to 20 times, 250 ms of game time apart. Existing is not the same as being shown, so
    // callers check "active" themselves.
    for (int waited = 0; waited < 5'000; waited += 250) {
        // Uses Send and not Ok, because a refusal is expected while the object is missing and Ok
        // would record it as a test failure.
        if (game.Send({{"cmd", "text"}, {"path", path}}).value("ok", false))
            return true;
        Ok(game, {{"cmd", "advance"}, {"ms", 250}});
    }
    return false;
}

// Screenshots go where TESSELLE_SHOTS_DIR says, else into the test's data folder.
std::string ShotPath(const TempDir& data, const std::string& name) {
    const char* folder = std::getenv("TESSELLE_SHOTS_DIR");
    // A variable that is set but empty counts as unset; otherwise the pictures would land in the
    // root folder.
    return (folder && *folder ? std::string(folder) : data.Path()) + "/" + name;
}

// The whole road of cash through the embedded server: a welcome balance, a hammer bought from
// the shop a prop popup opens, a gift card redeemed, pending, then issued and its code copied.
TEST(ShopSessionTest, CashBuysAHammerAndAGiftCardWhoseCodeIsCopiedOnceIssued) {
    TempDir data;
    // The folder must exist first, as ofstream creates only the file.
    std::filesystem::create_directories(data.Path() + "/server");
    // The temporary stream closes at the end of this statement, so the configuration is complete
    // on disk before the game is started.
    std::ofstream(data.Path() + "/server/config.json")
        << R"({"new_account": {"start_cash": 25.0}, "gift_cards": {"issue_after_seconds": 2}})";
    GameProcess game(data.Path(), {"--seed", "7"});
    // The scene alone is not enough: the balance of 25.0 shows that the configured account has
    // reached the game.
    json state = AdvanceUntil(
        game, [](const json& s) { return s["scene"] == "GameScene" && s["cash"] == 25.0; }, 20'000);
    ASSERT_EQ(state["cash"], 25.0) << state.dump();
    Ok(game, {{"cmd", "idle"}, {"timeoutMs", 10'000}});

    // Spend the hammers there are; with none left the button describes the prop.
    const int hammersAtStart = state["props"]["hammer"];
    // Allows one press more than there are hammers. With 2 at the start, two presses can use them
    // up and the third opens the popup; the loop stops early if it opens sooner.
    for (int press = 0; press <= hammersAtStart && !PageOpen(state, "UIGamePropPopup"); ++press) {
        Ok(game, {{"cmd", "click"}, {"path", "UIGamePage/BottomBar/HammerBtn"}});
        // State is looked at after 0, 250, 500 and 750 ms, as the limit is checked only at each
        // step. A press that spends a hammer runs through all four and the loop goes on.
        state = AdvanceUntil(
            game, [](const json& s) { return PageOpen(s, "UIGamePropPopup"); }, 600);
    }
    ASSERT_TRUE(PageOpen(state, "UIGamePropPopup")) << state.dump();
    // Counted again after the presses, so the purchase below is measured against what is left, not
    // against the count at the start.
    const int hammers = state["props"]["hammer"];
    Ok(game, {{"cmd", "click"}, {"path", "UIGamePropPopup/Panel/ShopButton"}});
    state = AdvanceUntil(
        game, [](const json& s) { return PageOpen(s, "UIToolsShop"); }, 5'000);
    ASSERT_TRUE(PageOpen(state, "UIToolsShop")) << state.dump();
    std::optional<std::string> hammerOffer; // the server's offer 2: one hammer for 0.50
    // The button is looked up before the time is checked, so the last advance is still followed by
    // a look. The variable stays empty if the offer never appears.
    for (int waited = 0;
         !(hammerOffer = ButtonPath(game, "UIToolsShop/", "UIToolsShopItem_2/Buy")) && waited < 5'000;
         waited += 250)
        Ok(game, {{"cmd", "advance"}, {"ms", 250}});
    ASSERT_TRUE(hammerOffer);
    Ok(game, {{"cmd", "advance"}, {"ms", 600}});
    Ok(game, {{"cmd", "screenshot"}, {"file", ShotPath(data, "shop.png")}});

    Ok(game, {{"cmd", "click"}, {"path", *hammerOffer}});
    state = AdvanceUntil(
        game, [](const json& s) { return PageOpen(s, "UIToolsBuyPopup"); }, 5'000);
    ASSERT_TRUE(PageOpen(state, "UIToolsBuyPopup")) << state.dump();
    // Exact comparison works here because 25, 24.5 and 4.5 have exact binary values.
    EXPECT_EQ(state["cash"], 24.5);
    EXPECT_EQ(state["viewCash"], 24.5);
    EXPECT_EQ(state["props"]["hammer"], hammers + 1);
    Ok(game, {{"cmd", "advance"}, {"ms", 600}});
    Ok(game, {{"cmd", "click"}, {"path", "UIToolsBuyPopup/Panel/GetIt"}});
    // Waits for both pages, as one click has to close the popup and the shop beneath it.
    state = AdvanceUntil(
        game, [](const json& s) { return !PageOpen(s, "UIToolsBuyPopup") && !PageOpen(s, "UIToolsShop"); },
        3'000);
    ASSERT_FALSE(PageOpen(state, "UIToolsShop")) << "taking the popup closes the shop too";

    // The cash button: the redeem view, usable above 20.
    Ok(game, {{"cmd", "advance"}, {"ms", 600}});
    Ok(game, {{"cmd", "click"}, {"path", "UIGamePage/TopBar/PandaBar/PandaDollorButton"}});
    state = AdvanceUntil(
        game, [](const json& s) { return PageOpen(s, "UICashRedeemView"); }, 5'000);
    ASSERT_TRUE(PageOpen(state, "UICashRedeemView")) << state.dump();
    // The card's value can be blank when the view opens, so it gets up to 5 s of game time to fill
    // in before the texts are compared.
    for (int waited = 0;
         Ok(game, {{"cmd", "text"}, {"path", "UICashRedeemView/Panel/Card/Value"}})["text"] == "" &&
         waited < 5'000;
         waited += 250)
        Ok(game, {{"cmd", "advance"}, {"ms", 250}});
    EXPECT_EQ(Ok(game, {{"cmd", "text"}, {"path", "UICashRedeemView/Panel/Card/Value"}})["text"], "$10");
    EXPECT_EQ(Ok(game, {{"cmd", "text"}, {"path", "UICashRedeemView/Panel/Balance"}})["text"],
              "Your Balance: $24.50");
    Ok(game, {{"cmd", "advance"}, {"ms", 600}});
    Ok(game, {{"cmd", "screenshot"}, {"file", ShotPath(data, "redeem.png")}});

    Ok(game, {{"cmd", "click"}, {"path", "UICashRedeemView/Panel/Redeem"}});
    state = AdvanceUntil(
        game, [](const json& s) { return PageOpen(s, "UICashRedeemSubmitView"); }, 5'000);
    ASSERT_TRUE(PageOpen(state, "UICashRedeemSubmitView")) << state.dump();
    Ok(game, {{"cmd", "type"}, {"path", "UICashRedeemSubmitView/Panel/NameInput"}, {"text", "Ada"}});
    Ok(game,
       {{"cmd", "type"}, {"path", "UICashRedeemSubmitView/Panel/EmailInput"}, {"text", "ada@example.com"}});
    Ok(game, {{"cmd", "advance"}, {"ms", 600}});
    Ok(game, {{"cmd", "screenshot"}, {"file", ShotPath(data, "redeem-submit.png")}});
    Ok(game, {{"cmd", "click"}, {"path", "UICashRedeemSubmitView/Panel/Submit"}});
    state = AdvanceUntil(
        game, [](const json& s) { return PageOpen(s, "UICashRedeemResultPopup"); }, 5'000);
    ASSERT_TRUE(PageOpen(state, "UICashRedeemResultPopup")) << state.dump();
    // The card labelled $10 takes 20 from the balance: 24.5 becomes 4.5.
    EXPECT_EQ(state["cash"], 4.5);
    EXPECT_EQ(Ok(game, {{"cmd", "text"}, {"path", "UICashRedeemResultPopup/Panel/Value"}})["text"], "$10");
    Ok(game, {{"cmd", "advance"}, {"ms", 600}});
    Ok(game, {{"cmd", "click"}, {"path", "UICashRedeemResultPopup/Panel/Ok"}});

    // The history at once: the card is pending.
    const std::string row = "UICashRedeemHistoryView/Panel/Scroll/Content/UICashRedeemHistoryItem_0";
    Ok(game, {{"cmd", "advance"}, {"ms", 600}});
    Ok(game, {{"cmd", "click"}, {"path", "UICashRedeemView/Panel/History"}});
    ASSERT_TRUE(WaitForObject(game, row + "/Pending/Label"));
    // Both the label and the code can be present in the row, so "active" tells which of them is
    // shown.
    EXPECT_EQ(Ok(game, {{"cmd", "text"}, {"path", row + "/Pending/Label"}})["active"], true);
    EXPECT_EQ(Ok(game, {{"cmd", "text"}, {"path", row + "/Content/Code"}})["active"], false);
    Ok(game, {{"cmd", "screenshot"}, {"file", ShotPath(data, "history-pending.png")}});
    Ok(game, {{"cmd", "click"}, {"path", "UICashRedeemHistoryView/Panel/Close"}});

    // After the server's delay (real time) the card is issued; the history, opened again, copies it.
    Ok(game, {{"cmd", "advance"}, {"ms", 600}});
    // The text never appears in the log, so the call sleeps its full 2.5 s, half a second beyond
    // the 2 s configured for issuing.
    game.WaitForLog("no such line: only a pause of real time", 2'500);
    Ok(game, {{"cmd", "click"}, {"path", "UICashRedeemView/Panel/History"}});
    ASSERT_TRUE(WaitForObject(game, row + "/Content/Code"));
    EXPECT_EQ(Ok(game, {{"cmd", "text"}, {"path", row + "/Content/Code"}})["active"], true);
    EXPECT_EQ(Ok(game, {{"cmd", "text"}, {"path", row + "/Pending/Label"}})["active"], false);
    const std::string shown = Ok(game, {{"cmd", "text"}, {"path", row + "/Content/Code"}})["text"];
    // The size is in bytes, and an ellipsis takes three whether it is written as three dots or as
    // one UTF-8 character.
    EXPECT_EQ(shown.size(), 8 + 3 + 8) << "a 19-character code shows as 8, an ellipsis and 8: " << shown;
    Ok(game, {{"cmd", "advance"}, {"ms", 600}});
    Ok(game, {{"cmd", "click"}, {"path", row + "/Content/Copy"}});
    const std::string code = Ok(game, {{"cmd", "clipboard"}})["text"];
    EXPECT_EQ(code.size(), 19u) << code;
    // Only the start is compared, as the shown text has its middle cut out while the clipboard
    // holds the full code.
    EXPECT_EQ(code.substr(0, 8), shown.substr(0, 8));
    EXPECT_EQ(Ok(game, {{"cmd", "text"}, {"path", "UICashRedeemHistoryView/Tips/Text"}})["text"],
              "Your Gift Card $10 claim code has been copied successful");
    Ok(game, {{"cmd", "screenshot"}, {"file", ShotPath(data, "history-issued.png")}});
    // After the tip's time its text can still be read, but it is no longer active.
    Ok(game, {{"cmd", "advance"}, {"ms", 1'100}});
    EXPECT_EQ(Ok(game, {{"cmd", "text"}, {"path", "UICashRedeemHistoryView/Tips/Text"}})["active"], false);

    Ok(game, {{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
    // Read after the exit, so errors logged while shutting down count too.
    EXPECT_EQ(game.LoggedFailures(), std::vector<std::string>{});
}

} // namespace
} // namespace Tesselle::App::Testing
