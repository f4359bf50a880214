#include "tests/server/ServerFixture.h"

namespace Tesselle::GameServer::Testing {
namespace {

class InviteTest : public ServerFixture {
protected:
    std::string CodeOf(const std::string& token) {
        return Expect0("/v1/info", token)["user_info"]["invite_code"];
    }
    nlohmann::ordered_json Enter(const std::string& token, const std::string& code) {
        Advance(1);
        return Call("/v1/invite/bind", token, {{"code", code}});
    }
};

TEST_P(InviteTest, InviteCodeRulesGiveTheirCodes) {
    const std::string host = Login("device-host");
    const std::string guest = Login("device-guest");
    const std::string hostCode = CodeOf(host);

    EXPECT_EQ(Enter(guest, "")["code"], 1004);
    EXPECT_EQ(Enter(guest, "ZZZZZZ")["code"], 1004);
    EXPECT_EQ(Enter(guest, CodeOf(guest))["code"], 1006);

    // Codes are typed by hand: case does not matter.
    std::string lower = hostCode;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(Enter(guest, lower)["code"], 0);
    EXPECT_EQ(Expect0("/v1/info", guest)["user_info"]["can_be_invite"], 1);
    EXPECT_EQ(Expect0("/v1/withdraw/limit", host, {{"id", "2"}})["invite_count"], 1);
    // One inviter per player, and no inviting back.
    EXPECT_EQ(Enter(guest, hostCode)["code"], 1005);
    EXPECT_EQ(Enter(host, CodeOf(guest))["code"], 1005);

    // The code of a removed account is no longer valid.
    const std::string gone = Login("device-gone");
    const std::string goneCode = CodeOf(gone);
    Expect0("/v1/user/logout", gone);
    EXPECT_EQ(Enter(Login("device-after-gone"), goneCode)["code"], 1005);
    // Nor can a player be invited once the first week is over.
    const std::string old = Login("device-old");
    Advance(8 * Day);
    EXPECT_EQ(Enter(old, hostCode)["code"], 1005);
}

TEST_P(InviteTest, BindingRulesWhenTheConfigAsksForThem) {
    StartServer(nlohmann::ordered_json::parse(
        R"({"invite": {"invitee_must_bind": true, "inviter_must_bind": true}})"));
    const std::string host = Login("device-bind-host");
    const std::string guest = Login("device-bind-guest");
    EXPECT_EQ(Enter(guest, CodeOf(host))["code"], 1007);
    Expect0("/v1/user/alipay/bind", guest, {{"auth_code", "guest-account"}});
    EXPECT_EQ(Enter(guest, CodeOf(host))["code"], 1008);
    Expect0("/v1/user/alipay/bind", host, {{"auth_code", "host-account"}});
    EXPECT_EQ(Enter(guest, CodeOf(host))["code"], 0);
}

TEST_P(InviteTest, PaymentAccountBindsToOnePlayer) {
    const std::string first = Login("device-pay-1");
    const std::string second = Login("device-pay-2");
    const auto bound = Expect0("/v1/user/alipay/bind", first, {{"auth_code", "pay-account"}});
    EXPECT_EQ(Call("/v1/user/alipay/bind", second, {{"auth_code", "pay-account"}})["code"], 1010);
    EXPECT_EQ(Expect0("/v1/withdraw/info", second)["bind_status"], 0);
    // Binding the same account again is fine, and so is an empty code refused as a field.
    Advance(1);
    EXPECT_EQ(Expect0("/v1/user/alipay/bind", first, {{"auth_code", "pay-account"}}), bound);
    EXPECT_EQ(Call("/v1/user/alipay/bind", first, {{"auth_code", ""}})["code"], 1002);
    // Once the first account is removed the payment account is free again.
    Expect0("/v1/user/logout", first);
    EXPECT_EQ(Expect0("/v1/user/alipay/bind", second, {{"auth_code", "pay-account"}})["nick_name"],
              bound["nick_name"]);
}

TEST_P(InviteTest, FeedbackIsStoredAndNeedsContent) {
    const std::string token = Login("device-feedback");
    EXPECT_EQ(Call("/v1/user/feedback", token, {{"name", ""}, {"phone", ""}, {"content", ""}})["code"], 1002);
    EXPECT_EQ(Expect0("/v1/user/feedback", token, {{"name", ""}, {"phone", ""}, {"content", "  "}}),
              nlohmann::ordered_json::object());
    // Text must be UTF-8.
    EXPECT_EQ(
        Call("/v1/user/feedback", token, {{"name", "\xC3\x28"}, {"phone", ""}, {"content", "hi"}})["code"],
        1002);
    EXPECT_EQ(Call("/v1/user/feedback", token,
                   {{"name", "李雷"}, {"phone", "+1 555"}, {"content", "好玩"}})["code"],
              0);
}

TESSELLE_ON_BOTH_STORES(InviteTest);

} // namespace
} // namespace Tesselle::GameServer::Testing
