/*
 * Calls the game's server wrappers against a fake API and checks both directions: what each one
 * sends, and what it does with the answer. A test sets the answer for a path, awaits the wrapper
 * through the client session and then reads the recorded request, the returned value or the shared
 * player data. Wrappers differ in how they treat a bad code or missing data: some return the
 * response, some give an empty result and some throw. The tests pin that down for each group, so
 * changing one wrapper's handling shows up here.
 */
#include "game/server/ServerManager.h"

#include "game/data/PlayerData.h"
#include "game/server/MeServerManage.h"
#include "tests/framework/support/LogCapture.h"
#include "tests/game/server/ClientSession.h"

#include <gtest/gtest.h>

#include <functional>

namespace Tesselle::Server {
namespace {

using Data::PlayerData;
using KorvoFramework::Testing::LogCapture;
using Me::MeServerManage;
using nlohmann::ordered_json;
using Testing::ClientSession;
using Testing::FakeGameApi;
using Fields = FakeGameApi::Fields;

// An energy answer with a full count of 5. It always says that no cooldown runs, so a cooldown
// seen in the player data comes from the energy being below 5 and not from this flag.
ordered_json EnergyRecord(int sp) {
    return {{"sp", sp},
            {"sp_is_cd", false},
            {"sp_cd_end_time", 0},
            {"config",
             {{"sp_cd_duration", 300}, {"sp_full_count", 5}, {"sp_add_count", 5}, {"sp_recover_count", 1}}}};
}

class EndpointsTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the token is set once the session's
    // initialisation is over and the wrappers send this one.
    EndpointsTest() { ServerManager::Token().SetValue("tok-1"); }

    // The record's own fields of the last request: everything before the added "t".
    Fields RecordFields() {
        const std::vector<FakeGameApi::Request> requests = m_Api.Requests();
        // Throws instead of reading the back of an empty list, so a wrapper that sent nothing
        // fails with a clear message.
        if (requests.empty())
            throw std::runtime_error("no request reached the server");
        Fields fields;
        // Relies on the record coming first in the request: everything from "t" on is added to
        // each call. A record with a field of its own named "t" would be cut short here.
        for (const auto& field : requests.back().fields) {
            if (field.first == "t")
                break;
            fields.push_back(field);
        }
        return fields;
    }

    // The order matters: the session is built from the folder's path and the API's addresses, so
    // it comes last and is destroyed first, while both still exist.
    TemporaryFolder m_Folder;
    FakeGameApi m_Api{Testing::TestSecret, Testing::FakeNow};
    ClientSession m_Session{Testing::SettingsFor(m_Api), m_Folder.Path()};
};

// Every wrapper: its path, whether it covers the screen, and the record it sends.
TEST_F(EndpointsTest, EachWrapperPostsItsRecordToItsPath) {
    // Field values are compared as the text that was sent, so the number 7 is expected as "7" and
    // 0.05f as "0.05".
    struct Case {
        const char* path;
        bool blocking;
        Fields record;
        std::function<void(ClientSession&)> call; // runs the wrapper to its end
    };
    const Case cases[] = {
        {"/v1/user/feedback",
         false,
         {{"name", "Li"}, {"phone", "123"}, {"content", "卡住了"}},
         [](ClientSession& s) { s.Await(ServerManager::FeedbackAsync("卡住了", "Li", "123")); }},
        {"/v1/game/play", false, {}, [](ClientSession& s) { s.Await(ServerManager::StartLevelAsync()); }},
        {"/v1/game/sp/add", false, {}, [](ClientSession& s) { s.Await(ServerManager::AddSPAsync()); }},
        {"/v1/slot/reward",
         false,
         {{"reward", "0.05"}},
         [](ClientSession& s) { s.Await(ServerManager::SlotRewardAsync(0.05f)); }},
        {"/v1/shop/cash/rewards",
         true,
         {},
         [](ClientSession& s) { s.Await(ServerManager::RequestShopItems()); }},
        {"/v1/shop/cash/buy",
         true,
         {{"reward_id", "7"}},
         [](ClientSession& s) { s.Await(ServerManager::RequestBuyShopItems(7)); }},
        {"/v1/redeem/cash/list",
         true,
         {{"country", "US"}},
         [](ClientSession& s) { s.Await(ServerManager::RequestCashRedeemList()); }},
        {"/v1/redeem/cash",
         true,
         {{"reward_id", "3"}, {"name", "Ann Lee"}, {"email", "ann@example.com"}},
         [](ClientSession& s) {
             s.Await(ServerManager::RequestRedeemCash("Ann Lee", "ann@example.com", 3));
         }},
        {"/v1/redeem/cash/record",
         true,
         {},
         [](ClientSession& s) { s.Await(ServerManager::RequestCashRedeemHistory()); }},
        {"/v1/user/alipay/sign", true, {}, [](ClientSession& s) { s.Await(ServerManager::SignAsync()); }},
        {"/v1/user/alipay/bind",
         true,
         {{"auth_code", "auth-9"}},
         [](ClientSession& s) { s.Await(ServerManager::BindAysnc("auth-9")); }},
        {"/v1/config", false, {}, [](ClientSession& s) { s.Await(ServerManager::GetGameConfigInfo()); }},
        {"/v1/invite/bind",
         true,
         {{"code", ""}},
         [](ClientSession& s) { s.Await(MeServerManage::BindInviteAsync("")); }},
        {"/v1/withdraw/info",
         true,
         {},
         [](ClientSession& s) { s.Await(MeServerManage::WithDrawInfoAsync()); }},
        {"/v1/user/logout", true, {}, [](ClientSession& s) { s.Await(MeServerManage::LogoutAsync()); }},
    };
    // These four get the data their wrappers read. For the paths in the loop below, a success
    // without data is enough for the call to end normally.
    m_Api.Answer("/v1/game/play", 0, EnergyRecord(4));
    m_Api.Answer("/v1/game/sp/add", 0, {{"add_sp", 5}, {"crush_info", EnergyRecord(5)}});
    m_Api.Answer("/v1/slot/reward", 0, {{"current_cash", 1.0}, {"cash_reward", 0.05}});
    m_Api.Answer("/v1/user/alipay/sign", 0, {{"sign", "s"}});
    for (const char* path :
         {"/v1/user/feedback", "/v1/shop/cash/rewards", "/v1/shop/cash/buy", "/v1/redeem/cash/list",
          "/v1/redeem/cash", "/v1/redeem/cash/record", "/v1/user/alipay/bind", "/v1/config",
          "/v1/invite/bind", "/v1/withdraw/info", "/v1/user/logout"})
        m_Api.Answer(path, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The hooks pile up over the cases, so each case looks only at those added after this
        // count.
        const std::size_t hooksBefore = m_Session.Hooks().size();
        c.call(m_Session);
        // Stops here on a wrong path, as the checks that follow would then describe some other
        // request.
        ASSERT_EQ(m_Api.Paths().back(), c.path);
        EXPECT_TRUE(m_Api.Requests().back().digestValid);
        EXPECT_EQ(RecordFields(), c.record);
        // Exactly one request hook and one response hook for each call; the first of the two
        // carries the blocking flag that is checked next.
        ASSERT_EQ(m_Session.Hooks().size(), hooksBefore + 2);
        EXPECT_EQ(m_Session.Hooks()[hooksBefore].second, c.blocking);
    }
}

TEST_F(EndpointsTest, AFeedbackWithoutNameAndPhoneStillSendsThemEmpty) {
    m_Api.Answer("/v1/user/feedback", 0);
    EXPECT_EQ(m_Session.Await(ServerManager::FeedbackAsync("no sound", "", "")).code, 0);
    EXPECT_EQ(RecordFields(), (Fields{{"name", ""}, {"phone", ""}, {"content", "no sound"}}));
    // The full order of a request: the record, then the fields added to it, with the digest last.
    // Empty values keep their place instead of being left out.
    EXPECT_EQ(m_Api.Requests().back().Names(),
              (std::vector<std::string>{"name", "phone", "content", "t", "package_name", "token",
                                        "version_code", "digest"}));
}

// Only a cash win other than 5.0 counts toward the level's slot wins; the server's balance is
// taken either way, and a refused report changes nothing.
TEST_F(EndpointsTest, ASlotRewardTakesTheServersCashAndCountsRealWins) {
    struct Case {
        float reward;
        int code;
        bool takesCash;
        int winsAdded;
    };
    // The last two cases report the same 0.5 and differ only in the code, so the refusal alone
    // decides that neither cash nor count changes.
    const Case cases[] = {{5.0f, 0, true, 0}, {0.0f, 0, true, 0}, {0.5f, 0, true, 1}, {0.5f, 1016, false, 0}};
    PlayerData& player = PlayerData::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reward << " code " << c.code);
        // Reset for each case, so that 15.5 can only come from this answer. It is also not 8 plus
        // the reward, which shows that the balance is replaced and not added to.
        player.Cash().SetValue(8.0f);
        // The count carries over from case to case, so only its growth is compared.
        const int winsBefore = player.CurrentLevelSlotCashRewardCount().Value();
        m_Api.Answer("/v1/slot/reward", c.code, {{"current_cash", 15.5}, {"cash_reward", c.reward}});
        const ServerResponse<SlotRewardResponse> response =
            m_Session.Await(ServerManager::SlotRewardAsync(c.reward));
        EXPECT_EQ(response.code, c.code);
        EXPECT_FLOAT_EQ(player.Cash().Value(), c.takesCash ? 15.5f : 8.0f);
        EXPECT_EQ(player.CurrentLevelSlotCashRewardCount().Value(), winsBefore + c.winsAdded);
    }
}

TEST_F(EndpointsTest, LevelStartAndRefillTakeTheServersEnergy) {
    PlayerData& player = PlayerData::Instance();
    m_Api.Answer("/v1/game/play", 0, EnergyRecord(2));
    // The server's 2 appears both in the returned data and in the player's energy.
    EXPECT_EQ(m_Session.Await(ServerManager::StartLevelAsync()).Data().sp, 2);
    EXPECT_EQ(player.SP().Value(), 2);
    EXPECT_TRUE(player.SPIsCD().Value()); // below the full 5: the cooldown runs

    m_Api.Answer("/v1/game/sp/add", 0, {{"add_sp", 3}, {"crush_info", EnergyRecord(5)}});
    (void)m_Session.Await(ServerManager::AddSPAsync());
    // The refill's energy comes nested in crush_info; at the full 5 the cooldown stops.
    EXPECT_EQ(player.SP().Value(), 5);
    EXPECT_FALSE(player.SPIsCD().Value());

    // Another code leaves the energy as it is; a success without data is a failure.
    m_Api.Answer("/v1/game/play", 1009, nullptr, "no energy");
    // A refusal is returned to the caller with its code, not thrown.
    EXPECT_EQ(m_Session.Await(ServerManager::StartLevelAsync()).code, 1009);
    EXPECT_EQ(player.SP().Value(), 5);
    m_Api.Answer("/v1/game/play", 0);
    // Code 0 promises an energy record, so its absence throws, and the energy from the refill is
    // still there afterwards.
    EXPECT_THROW(m_Session.Await(ServerManager::StartLevelAsync()), std::runtime_error);
    EXPECT_EQ(player.SP().Value(), 5);
}

TEST_F(EndpointsTest, ShopAndGiftCardListsGiveTheDataWhateverTheCode) {
    // A refusal that nevertheless carries data: the wrapper hands the data over and the code is
    // not seen by the caller.
    m_Api.Answer("/v1/shop/cash/buy", 1012,
                 {{"current_cash", 3.0}, {"reward_id", 7}, {"reward_type", 2}, {"reward", 1}},
                 "not enough cash");
    const std::optional<ShopItemBuyResponse> bought = m_Session.Await(ServerManager::RequestBuyShopItems(7));
    ASSERT_TRUE(bought.has_value());
    EXPECT_EQ(bought->reward_type, 2);
    // The reverse case, a success without data, gives none. Together the two show that the data
    // decides and not the code.
    m_Api.Answer("/v1/shop/cash/buy", 0);
    EXPECT_FALSE(m_Session.Await(ServerManager::RequestBuyShopItems(7)).has_value());

    m_Api.Answer("/v1/shop/cash/rewards", 0,
                 ordered_json::array({{{"id", 1}, {"type", 2}, {"price", 0.5}, {"count", 3}}, {{"id", 2}}}));
    const std::vector<ShopItemInfo> items = m_Session.Await(ServerManager::RequestShopItems());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0].price, 0.5f);
    // The second item was sent with nothing but its id, so fields left out of the answer do not
    // make the list fail.
    EXPECT_EQ(items[1].id, 2);
    m_Api.Answer("/v1/shop/cash/rewards", 1003);
    // For a list, missing data means an empty list, so callers can loop over it without a check.
    EXPECT_TRUE(m_Session.Await(ServerManager::RequestShopItems()).empty());

    m_Api.Answer(
        "/v1/redeem/cash/list", 0,
        ordered_json::array({{{"id", 4}, {"name", "Card"}, {"value", 10}, {"link", "https://x.test"}}}));
    const std::vector<CashRedeemItemInfo> cards = m_Session.Await(ServerManager::RequestCashRedeemList());
    ASSERT_EQ(cards.size(), 1u);
    // The value was sent as the whole number 10 and is read as a float.
    EXPECT_FLOAT_EQ(cards[0].value, 10.0f);

    // The sign text needs data: without it the call fails.
    m_Api.Answer("/v1/user/alipay/sign", 1003, nullptr);
    EXPECT_THROW(m_Session.Await(ServerManager::SignAsync()), std::runtime_error);
}

// The gift-card redemption never fails its caller: anything but success is logged and none.
TEST_F(EndpointsTest, ARedeemThatDoesNotSucceedIsLoggedAndGivesNone) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing and get the API
        // and path as arguments.
        void (*answer)(FakeGameApi&, const char* path);
        const char* logged;
    };
    // Three ways to fail: a code with no data, a code that does carry data, and an HTTP status
    // with no readable answer. The last one has no server message, so the log is searched for the
    // client's own text.
    const Case cases[] = {
        {"another code", [](FakeGameApi& api, const char* p) { api.Answer(p, 1012, nullptr, "现金不足"); },
         "现金不足"},
        {"refusal",
         [](FakeGameApi& api, const char* p) {
             // The data is there on purpose: unlike the shop purchase, a redemption with a code
             // other than 0 gives none even so.
             api.Answer(p, 400, {{"current_cash", 1}}, "stale");
         },
         "stale"},
        {"HTTP error", [](FakeGameApi& api, const char* p) { api.AnswerRaw(p, "", 502); },
         "Request fail url ="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.answer(m_Api, "/v1/redeem/cash");
        c.answer(m_Api, "/v1/redeem/cash/record");
        // Made anew for each case, so the count below covers just this case's two calls.
        LogCapture exceptions(Engine::LogLevel::Exception);
        EXPECT_FALSE(m_Session.Await(ServerManager::RequestRedeemCash("Ann", "a@x.test", 1)).has_value());
        EXPECT_FALSE(m_Session.Await(ServerManager::RequestCashRedeemHistory()).has_value());
        // One logged exception for each of the two calls, and both must hold the expected text.
        ASSERT_EQ(exceptions.Messages().size(), 2u);
        for (const std::string& message : exceptions.Messages())
            EXPECT_NE(message.find(c.logged), std::string::npos) << message;
    }
    // The same two calls with good answers, to show that the empty results above came from the
    // failures.
    m_Api.Answer("/v1/redeem/cash", 0, {{"current_cash", 4.5}});
    m_Api.Answer("/v1/redeem/cash/record", 0, ordered_json::array({{{"key", "CODE-1"}, {"status", 1}}}));
    EXPECT_FLOAT_EQ(m_Session.Await(ServerManager::RequestRedeemCash("Ann", "a@x.test", 1))->current_cash,
                    4.5f);
    const auto history = m_Session.Await(ServerManager::RequestCashRedeemHistory());
    // Checked before it is read, because an optional without a value must not be dereferenced.
    ASSERT_TRUE(history.has_value());
    ASSERT_EQ(history->size(), 1u);
    EXPECT_EQ((*history)[0].key, "CODE-1");
}

} // namespace
} // namespace Tesselle::Server
