/*
 * Tests the tools shop from the listing of offers to the purchase popup. A test sets the fake
 * API's answer before the step that asks for it, opens the shop or presses a button, and runs
 * frames until the request or its effect is seen. It then compares cells, sprites and player data
 * with the answer. The sprite names are also checked on their own, without a page.
 */
#include "tests/game/shop/OnlinePageFixture.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "game/server/ServerManager.h"
#include "game/shop/ToolsShopSprites.h"
#include "game/shop/UIToolsBuyPopup.h"
#include "game/shop/UIToolsShop.h"
#include "game/shop/UIToolsShopItem.h"

#include <string>
#include <vector>

namespace Tesselle::UI::Shop {
namespace {

using nlohmann::ordered_json;

// An image without a sprite gives an empty string, so a missing sprite shows as a failed
// comparison and not as a crash.
std::string SpriteOf(const Engine::Image& image) {
    return image.GetSprite() ? image.GetSprite()->name : "";
}

ordered_json Offer(int id, int type, double price, int count) {
    return {{"id", id}, {"type", type}, {"price", price}, {"count", count}};
}

class ToolsShopTest : public Testing::OnlinePageFixture {
protected:
    // Opens the shop on these offers and waits for its cells.
    Engine::Ref<UIToolsShop> OpenShop(ordered_json offers) {
        // Taken before the offers are moved into the answer, after which their size can no longer
        // be relied on.
        const std::size_t count = offers.size();
        api.Answer("/v1/shop/cash/rewards", 0, std::move(offers));
        Engine::Ref<UIToolsShop> shop = Open<UIToolsShop>(UIToolsShop::Path);
        EXPECT_TRUE(RunUntilAnswered([&] { return Cells().size() == count; }));
        return shop;
    }

    // Searches the world anew on each call. The pointers are borrowed from the world, so they
    // should not be kept once the shop closes.
    std::vector<UIToolsShopItem*> Cells() { return world.FindObjectsOfType<UIToolsShopItem>(); }
};

TEST_F(ToolsShopTest, ACellShowsItsPropCountAndPriceAsSpritesAtTheirNaturalSize) {
    // Type 2 is the hammer, a count of 3 becomes x3 and the price 1.5 goes into the sprite's name
    // as it stands.
    OpenShop(ordered_json::array({Offer(5, 2, 1.5, 3)}));
    ASSERT_EQ(Cells().size(), 1u);
    const UIToolsShopItem& cell = *Cells().front();
    EXPECT_EQ(SpriteOf(*cell.toolsIcon), "tools_shop_hammer");
    EXPECT_EQ(SpriteOf(*cell.toolsNum), "tools_num_x3");
    EXPECT_EQ(SpriteOf(*cell.dollorValueImage), "tools_dollor_value_1.5");
    const Engine::Rect face = cell.dollorValueImage->GetSprite()->rect;
    EXPECT_EQ(cell.dollorValueImage->GetGameObject().Transform().sizeDelta(),
              (Engine::Vector2{face.width, face.height}));
    EXPECT_EQ(cell.ShopItem().id, 5);
}

// A name as the code made it beside the name expected. The made name is computed when the cases
// are listed, before the tests run, so the naming functions have to work without a main loop.
struct NameCase {
    const char* name;
    std::string made;
    std::string expected;
};

class ToolsShopSpriteNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ToolsShopSpriteNames, FollowTheAtlasNaming) {
    EXPECT_EQ(GetParam().made, GetParam().expected);
}

using Size = ToolsShopSprites::Size;
// 1.2f is slightly more than 1.2 when widened to double, so the name must come from the float's
// short form. Whole prices carry no decimals, and an unknown type gives an empty name.
INSTANTIATE_TEST_SUITE_P(
    Names, ToolsShopSpriteNames,
    ::testing::Values(
        NameCase{"HalfADollar", ToolsShopSprites::PriceName(0.5f), "tools_dollor_value_0.5"},
        NameCase{"WholeDollars", ToolsShopSprites::PriceName(2.0f), "tools_dollor_value_2"},
        NameCase{"FloatPrice", ToolsShopSprites::PriceName(1.2f), "tools_dollor_value_1.2"},
        NameCase{"LargeCount", ToolsShopSprites::NumName(10, Size::Large), "tools_num_x10_large"},
        NameCase{"LargeChange", ToolsShopSprites::IconName(3, Size::Large), "tools_shop_change_large"},
        NameCase{"UnknownType", ToolsShopSprites::IconName(4, Size::Cell), ""}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(ToolsShopTest, AnOfferOfAnUnknownPropKeepsTheTemplatesIcon) {
    // Type 7 has no icon of its own, so the cell is still made and keeps the picture its template
    // came with.
    OpenShop(ordered_json::array({Offer(9, 7, 0.5, 1)}));
    ASSERT_EQ(Cells().size(), 1u);
    EXPECT_EQ(SpriteOf(*Cells().front()->toolsIcon), "tools_shop_refresh");
}

TEST_F(ToolsShopTest, NoOffersAndAFailedListingBothShowNoCells) {
    OpenShop(ordered_json::array());
    EXPECT_TRUE(Cells().empty());
    Page<UIToolsShop>("UIToolsShop")->Close();
    loop.RunFrame();

    // Code 1 with null data makes the second listing fail.
    api.Answer("/v1/shop/cash/rewards", 1, nullptr, "down");
    Open<UIToolsShop>(UIToolsShop::Path);
    // Paths counts the requests of both openings, so the second one makes two. The frames after it
    // give the page time to handle the answer before the cells are counted.
    ASSERT_TRUE(RunUntilAnswered([&] { return api.Paths().size() == 2; }));
    loop.RunFrames(3);
    EXPECT_TRUE(Cells().empty());
}

TEST_F(ToolsShopTest, APurchaseTakesTheServersBalanceAddsItsPropsAndTakingThePopupClosesTheShop) {
    // The numbers tell the sources apart: 4 minus the price of 1.2 would be 2.8, while the server
    // says 2.75. The prop starts at 1 so that adding 3 gives 4 and overwriting it would give 3.
    player.Cash().SetValue(4);
    player.ViewCash().SetValue(4);
    player.PropChangeInfo().SetValue(1);
    Engine::Ref<UIToolsShop> shop = OpenShop(ordered_json::array({Offer(6, 3, 1.2, 3)}));
    // The server's answer, not the offer, says what was bought.
    api.Answer("/v1/shop/cash/buy", 0,
               {{"current_cash", 2.75}, {"reward_id", 6}, {"reward_type", 3}, {"reward", 3}});

    Press(*Cells().front()->buyButton);
    ASSERT_TRUE(
        RunUntilAnswered([&] { return static_cast<bool>(Page<UIToolsBuyPopup>("UIToolsBuyPopup")); }));
    EXPECT_EQ(api.Requests().back().Field("reward_id"), "6");
    EXPECT_FLOAT_EQ(player.Cash().Value(), 2.75f);
    EXPECT_FLOAT_EQ(player.ViewCash().Value(), 2.75f);
    EXPECT_EQ(player.PropChangeInfo().Value(), 4);
    // The hammer count stays at 0, so the reward went to the prop of type 3 alone.
    EXPECT_EQ(player.PropHammerInfo().Value(), 0);

    Engine::Ref<UIToolsBuyPopup> popup = Page<UIToolsBuyPopup>("UIToolsBuyPopup");
    // Lets the popup run a frame before its sprites are read.
    loop.RunFrame();
    EXPECT_EQ(SpriteOf(*popup->toolsIcon), "tools_shop_change_large");
    EXPECT_EQ(SpriteOf(*popup->toolsNum), "tools_num_x3_large");
    Press(*popup->getitButton);
    // Gives both pages time to close, as taking the reward closes the popup and the shop behind
    // it.
    loop.RunFor(1000);
    EXPECT_FALSE(Page<UIToolsBuyPopup>("UIToolsBuyPopup"));
    EXPECT_FALSE(Page<UIToolsShop>("UIToolsShop"));
}

TEST_F(ToolsShopTest, ARefusedPurchaseChangesNothingAndShowsNothing) {
    // Less than the price of 0.5, in keeping with the refusal set below.
    player.Cash().SetValue(0.2f);
    player.PropHammerInfo().SetValue(0);
    OpenShop(ordered_json::array({Offer(2, 2, 0.5, 1)}));
    api.Answer("/v1/shop/cash/buy", 1012, nullptr, "not enough cash");

    Press(*Cells().front()->buyButton);
    // The listing and the purchase make two requests. The frames after them leave time for a
    // popup, so its absence below means something.
    ASSERT_TRUE(RunUntilAnswered([&] { return api.Paths().size() == 2; }));
    loop.RunFrames(5);
    EXPECT_FLOAT_EQ(player.Cash().Value(), 0.2f);
    EXPECT_EQ(player.PropHammerInfo().Value(), 0);
    EXPECT_FALSE(Page<UIToolsBuyPopup>("UIToolsBuyPopup"));
    EXPECT_TRUE(Page<UIToolsShop>("UIToolsShop"));
}

TEST_F(ToolsShopTest, OfflineTheShopAsksNothingAndStaysEmpty) {
    // Clears the token that the fixture set; an empty token is what makes the game offline.
    Server::ServerManager::Token().SetValue("");
    Open<UIToolsShop>(UIToolsShop::Path);
    // There is no request to wait for, so a fixed stretch of virtual time gives the shop its
    // chance to send one.
    loop.RunFor(500);
    EXPECT_TRUE(api.Paths().empty());
    EXPECT_TRUE(Cells().empty());
    EXPECT_TRUE(errors.Messages().empty());
}

TEST_F(ToolsShopTest, TheCloseButtonClosesTheShop) {
    Engine::Ref<UIToolsShop> shop = OpenShop(ordered_json::array({Offer(1, 1, 0.5, 1)}));
    Press(*shop->closeButton);
    // Closing is not finished at the press itself, so the page is looked up after a second of
    // virtual time.
    loop.RunFor(1000);
    EXPECT_FALSE(Page<UIToolsShop>("UIToolsShop"));
}

} // namespace
} // namespace Tesselle::UI::Shop
