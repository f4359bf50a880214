/*
 * Links a player to the account whose invite code was entered, by setting invited_by on the
 * player's row. BindInvite first resolves the code to an account, then tests both accounts against
 * the invite rules, and writes only when every test has passed. The lookups and the update share
 * one m_Db.Write call, and each refusal returns before anything is changed.
 */
#include "server/InviteEndpoints.h"

#include "server/Accounts.h"
#include "server/InviteCodes.h"

namespace Tesselle::GameServer {

void InviteEndpoints::Register(EndpointTable& table) {
    table.Add("/v1/invite/bind", Login::Required, Effect::Writes,
              [this](const ApiRequest& r) { return BindInvite(r); });
}

ApiReply InviteEndpoints::BindInvite(const ApiRequest& request) {
    const std::string code = InviteCodes::UpperCase(request.fields.Text("code", 64));
    return m_Db.Write([&](Connection& connection) {
        const AccountRecord player = Accounts::Load(connection, request.accountId);
        std::optional<std::int64_t> inviterId;
        // An empty code skips the query, leaves inviterId unset and gets the same answer as an
        // unknown code.
        if (!code.empty()) {
            Statement found = connection.Query("SELECT id FROM accounts WHERE invite_code = ?", code);
            if (found.Step()) {
                inviterId = found.Int(0);
            }
        }
        if (!inviterId) {
            return ApiReply::Fail(Protocol::ResultCode::InviteCodeNotFound, "抱歉，这个邀请码不存在");
        }
        if (*inviterId == player.id) {
            return ApiReply::Fail(Protocol::ResultCode::InviteSelf, "抱歉，不能邀请自己");
        }
        const AccountRecord inviter = Accounts::Load(connection, *inviterId);
        const InviteRules& rules = m_Config.File().invite;
        // The comparison is strict, so a player exactly window_days after the first login can
        // still bind. The cast makes the product 64-bit.
        const bool windowOver = request.now - player.firstLoginTime >
                                static_cast<std::int64_t>(rules.window_days) * Accounts::SecondsPerDay;
        // Two accounts that invite each other would each count the other toward a withdrawal.
        const bool circular = inviter.invitedBy == player.id;
        // Four different refusals share one answer. Testing player.invitedBy here means an
        // existing inviter is never replaced by the update below.
        if (inviter.removed || player.invitedBy || windowOver || circular) {
            return ApiReply::Fail(Protocol::ResultCode::InviteCodeExpired, "抱歉，这个邀请码已失效");
        }
        if (rules.invitee_must_bind && !player.bindAccount) {
            return ApiReply::Fail(Protocol::ResultCode::InviteNeedsBinding, "请先绑定微信");
        }
        if (rules.inviter_must_bind && !inviter.bindAccount) {
            return ApiReply::Fail(Protocol::ResultCode::InviterNeedsBinding, "邀请者需先绑定微信");
        }
        connection.Query("UPDATE accounts SET invited_by = ? WHERE id = ?", inviter.id, player.id).Run();
        return ApiReply::Ok(Protocol::EmptyResponse{});
    });
}

} // namespace Tesselle::GameServer
