/*
 * Drives the gift-card pages against a fake game API: the offer with its balance, the form for
 * name and email, the result popup and the history of claimed cards. Tests set an answer for a
 * path before the page that asks for it opens, then run frames until the answer shows in the page.
 * The player's cash is shared state that the open pages follow, so a redemption made in the form
 * also changes the offer behind it. Requests are read back from the fake API to check what was
 * sent, or that nothing was.
 */
#include "tests/game/shop/OnlinePageFixture.h"

#include "engine/device/Device.h"
#include "engine/ui/Image.h"
#include "game/pages/cashredeem/CashRedeemButtons.h"
#include "game/pages/cashredeem/UICashRedeemHistoryItem.h"
#include "game/pages/cashredeem/UICashRedeemHistoryView.h"
#include "game/pages/cashredeem/UICashRedeemResultPopup.h"
#include "game/pages/cashredeem/UICashRedeemSubmitView.h"
#include "game/pages/cashredeem/UICashRedeemView.h"

#include <string>
#include <vector>

namespace Tesselle::UI::CashRedeem {
namespace {

using nlohmann::ordered_json;

// Gives the name of the button's current sprite, or an empty string when it has no image or no
// sprite, so a missing look fails a comparison instead of crashing.
std::string SpriteOf(const Engine::Button& button) {
    const Engine::Image* look = button.GetComponent<Engine::Image>();
    return look && look->GetSprite() ? look->GetSprite()->name : "";
}

// A card as the list endpoint gives it. Every card costs 20, whatever its value, which is the
// balance the button tests work around.
ordered_json Card(int id, double value) {
    return {{"id", id},      {"name", "Gift Card"}, {"value", value}, {"price_type", 0},
            {"price", 20.0}, {"describe", ""},      {"link", ""},     {"type", 0}};
}

// A history entry as the record endpoint gives it. The tests use status 0 with an empty key for a
// pending card and status 1 with a key for an issued one.
ordered_json Entry(const std::string& key, int status, double value = 10) {
    return {{"reward_id", 1}, {"key", key}, {"name", "Gift Card"}, {"value", value},
            {"link", ""},     {"type", 0},  {"status", status}};
}

class CashRedeemViewsTest : public Testing::OnlinePageFixture {
protected:
    CashRedeemViewsTest() {
        // Answered in the constructor because the redeem view asks for the list as it opens. Card
        // 1 comes first, which makes it the card on offer.
        api.Answer("/v1/redeem/cash/list", 0, ordered_json::array({Card(1, 10), Card(2, 25)}));
    }

    Engine::Ref<UICashRedeemView> OpenRedeemView() {
        Engine::Ref<UICashRedeemView> view = Open<UICashRedeemView>(UICashRedeemView::Path);
        // An open page is not enough: the card arrives with the server's answer, and the tests
        // read it straight away.
        EXPECT_TRUE(RunUntilAnswered([&] { return view && view->CashRedeemItemInfo().has_value(); }));
        return view;
    }

    Engine::Ref<UICashRedeemHistoryView> OpenHistory(ordered_json entries) {
        // Taken before the entries are moved into the answer, after which their size can no longer
        // be relied on.
        const std::size_t count = entries.size();
        api.Answer("/v1/redeem/cash/record", 0, std::move(entries));
        Engine::Ref<UICashRedeemHistoryView> view =
            Open<UICashRedeemHistoryView>(UICashRedeemHistoryView::Path);
        // One row per entry marks the list as filled. With no entries this would hold at once,
        // before any answer, so an empty history needs another sign to wait for.
        EXPECT_TRUE(RunUntilAnswered([&] { return Rows().size() == count; }));
        return view;
    }

    std::vector<UICashRedeemHistoryItem*> Rows() {
        return world.FindObjectsOfType<UICashRedeemHistoryItem>();
    }
};

TEST_F(CashRedeemViewsTest, TheRedeemButtonFollowsTheBalanceLiveAndOpensAtExactlyTwenty) {
    // One cent short of the price, to pin the limit from below.
    player.Cash().SetValue(19.99f);
    Engine::Ref<UICashRedeemView> view = OpenRedeemView();
    EXPECT_EQ(view->balanceText->GetText(), "Your Balance: $19.99");
    EXPECT_FALSE(view->redeemButton->Interactable());
    EXPECT_EQ(SpriteOf(*view->redeemButton), CashRedeemButtons::GraySprite);

    // Set while the view is open and with no frame run before the checks, so the text and button
    // must follow the value directly.
    player.Cash().SetValue(20);
    EXPECT_EQ(view->balanceText->GetText(), "Your Balance: $20.00");
    EXPECT_TRUE(view->redeemButton->Interactable());
    EXPECT_EQ(SpriteOf(*view->redeemButton), CashRedeemButtons::RedeemSprite);
    // The first card is the one on offer; the country is the one the cards are sold in.
    EXPECT_EQ(view->cardValueText->GetText(), "$10");
    EXPECT_EQ(view->CashRedeemItemInfo()->id, 1);
    // The list request is the last one sent, as opening the view asks for nothing after it.
    EXPECT_EQ(api.Requests().back().Field("country"), "US");
}

TEST_F(CashRedeemViewsTest, TheSubmitButtonNeedsBothFieldsAndClearingTheAddressGreysItAgain) {
    Engine::Ref<UICashRedeemSubmitView> submit =
        Open<UICashRedeemSubmitView>(UICashRedeemView::SubmitViewPath);
    EXPECT_FALSE(submit->submitButton->Interactable());
    // A field's title shows only while the field has text, so it starts hidden.
    EXPECT_FALSE(submit->nameTitleText->GetGameObject().ActiveSelf());

    submit->nameInputField->SetText("Ada");
    EXPECT_TRUE(submit->nameTitleText->GetGameObject().ActiveSelf());
    // A name alone is not enough; the button waits for the address too.
    EXPECT_FALSE(submit->submitButton->Interactable());
    submit->emailInputField->SetText("ada@example.com");
    EXPECT_TRUE(submit->submitButton->Interactable());
    EXPECT_EQ(SpriteOf(*submit->submitButton), CashRedeemButtons::SubmitSprite);

    // Emptying one field takes back both effects: the button turns grey and the field's title
    // hides, though the name is still filled in.
    submit->emailInputField->SetText("");
    EXPECT_FALSE(submit->submitButton->Interactable());
    EXPECT_EQ(SpriteOf(*submit->submitButton), CashRedeemButtons::GraySprite);
    EXPECT_FALSE(submit->emailTitleText->GetGameObject().ActiveSelf());
}

TEST_F(CashRedeemViewsTest, ARedemptionTakesTheServersBalanceClosesTheFormAndShowsTheCardsValue) {
    player.Cash().SetValue(25);
    // The cash and the displayed cash are separate values; both start at 25 so that the checks
    // below show each of them being replaced.
    player.ViewCash().SetValue(25);
    Engine::Ref<UICashRedeemView> view = OpenRedeemView();
    Press(*view->redeemButton);
    ASSERT_TRUE(RunUntilAnswered(
        [&] { return static_cast<bool>(Page<UICashRedeemSubmitView>("UICashRedeemSubmitView")); }));
    Engine::Ref<UICashRedeemSubmitView> submit = Page<UICashRedeemSubmitView>("UICashRedeemSubmitView");
    // One more frame lets the card on offer reach the form before it is checked; the page can be
    // found earlier than that.
    loop.RunFrame();
    ASSERT_TRUE(submit->cashRedeemItemInfo.has_value());

    // The server's balance of 5 is what the player ends with, whatever the price would leave.
    api.Answer("/v1/redeem/cash", 0, {{"current_cash", 5.0}});
    submit->nameInputField->SetText("Ada");
    submit->emailInputField->SetText("ada@example.com");
    Press(*submit->submitButton);
    ASSERT_TRUE(RunUntilAnswered(
        [&] { return static_cast<bool>(Page<UICashRedeemResultPopup>("UICashRedeemResultPopup")); }));
    // Copied from the last request once the result popup is up, which shows that the redemption
    // was answered.
    const Testing::FakeGameApi::Request sent = api.Requests().back();
    EXPECT_EQ(sent.Field("reward_id"), "1");
    EXPECT_EQ(sent.Field("name"), "Ada");
    EXPECT_EQ(sent.Field("email"), "ada@example.com");
    EXPECT_FLOAT_EQ(player.Cash().Value(), 5);
    EXPECT_FLOAT_EQ(player.ViewCash().Value(), 5);
    // The balance of 5 is below 20, so the button behind the form goes inactive without the view
    // being opened again.
    EXPECT_FALSE(view->redeemButton->Interactable()) << "the open redeem view follows the new balance";
    loop.RunFrame();
    EXPECT_EQ(Page<UICashRedeemResultPopup>("UICashRedeemResultPopup")->valueText->GetText(), "$10");
    // Gives the form time to finish closing before it is looked for.
    loop.RunFor(1000);
    EXPECT_FALSE(Page<UICashRedeemSubmitView>("UICashRedeemSubmitView"));
}

TEST_F(CashRedeemViewsTest, ARefusedRedemptionShowsNothingAndKeepsTheForm) {
    player.Cash().SetValue(25);
    Engine::Ref<UICashRedeemSubmitView> submit =
        Open<UICashRedeemSubmitView>(UICashRedeemView::SubmitViewPath);
    // The form was opened directly, without the redeem view that hands it a card. A default card
    // is set here because submitting without one sends nothing.
    submit->cashRedeemItemInfo = Server::CashRedeemItemInfo{};
    api.Answer("/v1/redeem/cash", 1012, nullptr, "not enough cash");
    submit->nameInputField->SetText("Ada");
    submit->emailInputField->SetText("ada@example.com");
    Press(*submit->submitButton);
    // No redeem view means no list request, so the first path seen is the redemption itself.
    ASSERT_TRUE(RunUntilAnswered([&] { return api.Paths().size() == 1; }));
    // Time for a popup to open or the form to close, if the refusal caused either.
    loop.RunFor(500);
    EXPECT_TRUE(Page<UICashRedeemSubmitView>("UICashRedeemSubmitView"));
    EXPECT_FALSE(Page<UICashRedeemResultPopup>("UICashRedeemResultPopup"));
    EXPECT_FLOAT_EQ(player.Cash().Value(), 25);
    EXPECT_EQ(submit->emailInputField->GetText(), "ada@example.com");
}

TEST_F(CashRedeemViewsTest, WithoutACardOnOfferSubmittingAsksNothing) {
    // Opened directly and left without a card, so only the missing card can stop the request: both
    // fields are filled and the button is pressed as usual.
    Engine::Ref<UICashRedeemSubmitView> submit =
        Open<UICashRedeemSubmitView>(UICashRedeemView::SubmitViewPath);
    submit->nameInputField->SetText("Ada");
    submit->emailInputField->SetText("ada@example.com");
    Press(*submit->submitButton);
    // The absence of a request can only be judged after giving one time to arrive.
    loop.RunFor(500);
    EXPECT_TRUE(api.Paths().empty());
}

struct KeyCase {
    const char* name;
    std::string key;
    std::string shown;
};

class ClaimCodes : public ::testing::TestWithParam<KeyCase> {};

// Longer codes keep their first eight and last eight characters. The 19-character
// ABCDEFGH123IJKLMNOP loses the 123 in the middle, while the 18-character code is shown whole.
TEST_P(ClaimCodes, AreShortenedAroundAnEllipsisOnlyPastEighteenCharacters) {
    EXPECT_EQ(UICashRedeemHistoryItem::ShownKey(GetParam().key), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ClaimCodes,
    ::testing::Values(KeyCase{"Eighteen", "ABCDEFGH12IJKLMNOP", "ABCDEFGH12IJKLMNOP"},
                      KeyCase{"Nineteen", "ABCDEFGH123IJKLMNOP", "ABCDEFGH\u2026IJKLMNOP"},
                      KeyCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(CashRedeemViewsTest, HistoryRowsShowPendingCardsAsPendingOnlyAndIssuedOnesWithValueAndCode) {
    OpenHistory(ordered_json::array({Entry("", 0), Entry("ABCDEFGH123IJKLMNOP", 1, 2.5)}));
    const std::vector<UICashRedeemHistoryItem*> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // Rows are told apart by their status, so the test does not depend on the order in which the
    // world finds them.
    const UICashRedeemHistoryItem& pending = rows[0]->ItemData().status == 0 ? *rows[0] : *rows[1];
    const UICashRedeemHistoryItem& issued = rows[0]->ItemData().status == 0 ? *rows[1] : *rows[0];
    EXPECT_TRUE(pending.pendingObject->ActiveSelf());
    EXPECT_FALSE(pending.contentObject->ActiveSelf());
    EXPECT_FALSE(issued.pendingObject->ActiveSelf());
    EXPECT_TRUE(issued.contentObject->ActiveSelf());
    EXPECT_EQ(issued.cardValueText->GetText(), "$2.5");
    EXPECT_EQ(issued.cardCodeText->GetText(), "ABCDEFGH\u2026IJKLMNOP");
}

TEST_F(CashRedeemViewsTest, CopyingPutsTheWholeCodeOnTheClipboardAndEachCopyHidesTheTipASecondAfterItself) {
    Engine::Ref<UICashRedeemHistoryView> view =
        OpenHistory(ordered_json::array({Entry("ABCDEFGH123IJKLMNOP", 1)}));
    ASSERT_EQ(Rows().size(), 1u);
    // The clipboard gets the full 19 characters although the row shows the shortened code.
    Press(*Rows().front()->copyButton);
    EXPECT_EQ(loop.Service<Engine::Device>().ClipboardText(), "ABCDEFGH123IJKLMNOP");
    EXPECT_TRUE(view->tipsObject->ActiveSelf());
    EXPECT_EQ(view->tipsText->GetText(), "Your Gift Card claim code has been copied successful");

    // The first copy is due to hide the tip at about 1000 ms and this second one at about 1600 ms;
    // neither cancels the other. The checks fall at 950, 1050, 1500 and 1650 ms.
    loop.RunFor(600);
    view->CopySuccessTip(Rows().front()->ItemData()); // a second copy within the second
    loop.RunFor(350);
    EXPECT_TRUE(view->tipsObject->ActiveSelf());
    loop.RunFor(100);
    EXPECT_FALSE(view->tipsObject->ActiveSelf()) << "the first copy's second is over";
    // Shown again by hand, because the first copy's timer has just hidden it and the second one's
    // effect could not be seen otherwise.
    view->tipsObject->SetActive(true);
    loop.RunFor(450);
    EXPECT_TRUE(view->tipsObject->ActiveSelf());
    loop.RunFor(150);
    EXPECT_FALSE(view->tipsObject->ActiveSelf()) << "and the second copy hides it a second after itself";
}

TEST_F(CashRedeemViewsTest, MyRedeemOnTheRedeemViewOpensTheHistory) {
    api.Answer("/v1/redeem/cash/record", 0, ordered_json::array({Entry("", 0)}));
    Engine::Ref<UICashRedeemView> view = OpenRedeemView();
    ASSERT_TRUE(view->historyButton);
    Press(*view->historyButton);
    EXPECT_TRUE(RunUntilAnswered([&] { return Rows().size() == 1; }));
}

TEST_F(CashRedeemViewsTest, AFailedHistoryShowsAnEmptyList) {
    api.Answer("/v1/redeem/cash/record", 1, nullptr, "down");
    Open<UICashRedeemHistoryView>(UICashRedeemHistoryView::Path);
    // Waits for the request rather than for rows, since no row is the expected outcome and would
    // be true from the start.
    ASSERT_TRUE(RunUntilAnswered([&] { return api.Paths().size() == 1; }));
    // A few frames more let the page deal with the failure before the list is judged empty.
    loop.RunFrames(5);
    EXPECT_TRUE(Rows().empty());
}

} // namespace
} // namespace Tesselle::UI::CashRedeem
