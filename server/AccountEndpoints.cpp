/*
 * Serves the account requests of the game API. Register ties each path to a handler, and the
 * handlers that touch stored data do so inside one Database Read or Write transaction. Login maps
 * a device id to an account, with CreateAccount inserting a row for an unknown device, and stores
 * the hash of the new token that later requests are recognised by. Handlers registered as
 * Login::Required work on request.accountId, while Login and Config run without an account.
 */
#include "server/AccountEndpoints.h"

#include "server/Accounts.h"
#include "server/FieldError.h"
#include "server/InviteCodes.h"

#include "engine/crypto/SecureRandom.h"
#include "engine/crypto/Sha256.h"

namespace Tesselle::GameServer {

namespace {
// Characters in a login token, and in the string Sign returns.
constexpr std::size_t TokenLength = 32;
constexpr std::size_t MaxDeviceIdBytes = 128;
} // namespace

// The handlers capture this, so the object must outlive the table. A handler that writes has to be
// registered with Effect::Writes, and one that uses request.accountId needs Login::Required,
// because accountId is 0 on the other paths.
void AccountEndpoints::Register(EndpointTable& table) {
    table.Add("/v1/user/login", Login::NotNeeded, Effect::Writes,
              [this](const ApiRequest& r) { return Login(r); });
    table.Add("/v1/info", Login::Required, Effect::ReadOnly, [this](const ApiRequest& r) { return Info(r); });
    table.Add("/v1/config", Login::NotNeeded, Effect::ReadOnly,
              [this](const ApiRequest& r) { return Config(r); });
    table.Add("/v1/user/logout", Login::Required, Effect::Writes,
              [this](const ApiRequest& r) { return Logout(r); });
    table.Add("/v1/user/feedback", Login::Required, Effect::Writes,
              [this](const ApiRequest& r) { return Feedback(r); });
    table.Add("/v1/user/alipay/bind", Login::Required, Effect::Writes,
              [this](const ApiRequest& r) { return Bind(r); });
    table.Add("/v1/user/alipay/sign", Login::Required, Effect::ReadOnly,
              [this](const ApiRequest& r) { return Sign(r); });
}

// Finds or creates the device's account, then replaces its token. A bad device id and a closed
// account both give LoginInvalid.
ApiReply AccountEndpoints::Login(const ApiRequest& request) {
    std::string deviceId;
    // A field error is turned into LoginInvalid here; Feedback and Bind let theirs propagate to
    // the caller.
    try {
        deviceId = request.fields.Text("device_id", MaxDeviceIdBytes);
    } catch (const FieldError& error) {
        return ApiReply::Fail(Protocol::ResultCode::LoginInvalid, error.what());
    }
    if (deviceId.empty()) {
        return ApiReply::Fail(Protocol::ResultCode::LoginInvalid, "device_id is empty");
    }
    // A fresh token on every login: a token copied from an old install stops working.
    const std::string token = Engine::SecureRandom::Alphanumeric(TokenLength);
    // Lookup, ban check, creation and token update share one write transaction, so two first
    // logins from the same device cannot both find no account and insert two.
    return m_Db.Write([&](Connection& connection) {
        std::optional<std::int64_t> id = Accounts::FindByDevice(connection, deviceId);
        if (id) {
            // FindByDevice filters out removed accounts but not banned ones, so the ban is checked
            // here, before a new token is stored.
            Statement banned = connection.Query("SELECT banned FROM accounts WHERE id = ?", *id);
            banned.Step();
            if (banned.Int(0) != 0) {
                return ApiReply::Fail(Protocol::ResultCode::LoginInvalid, "this account is closed");
            }
        } else {
            id = CreateAccount(connection, deviceId, request.now);
        }
        // Only the digest is stored. Accounts::FindByToken hashes what a client presents in the
        // same way, so both places must keep using the same hash.
        connection
            .Query("UPDATE accounts SET token_hash = ? WHERE id = ?", Engine::Sha256::HexDigest(token), *id)
            .Run();
        Protocol::UserInfo info =
            Accounts::ToUserInfo(Accounts::Load(connection, *id), m_Config, request.now);
        // ToUserInfo leaves token empty. This reply is the one place the plain token is handed
        // out, since it cannot be recovered from the stored hash.
        info.token = token;
        return ApiReply::Ok(info);
    });
}

// Inserts the row with full energy and an unused invite code, then completes what depends on the
// new id. It must run inside the caller's write transaction, so that a failure part way leaves no
// half-made account.
std::int64_t AccountEndpoints::CreateAccount(Connection& connection, const std::string& deviceId,
                                             std::int64_t now) {
    const std::string inviteCode =
        InviteCodes::Unused(connection, m_Config.File().new_account.invite_code_length);
    Statement inserted = connection.Query(
        "INSERT INTO accounts (device_id, invite_code, name, sp, first_login_time) VALUES (?, ?, "
        "'', ?, ?) RETURNING id",
        deviceId, inviteCode, m_Config.EnergyMeter().Full().sp, now);
    inserted.Step();
    const std::int64_t id = inserted.Int(0);
    // Finishes the insert after its one returned row has been read, because the cached statement
    // must be done before the same text is queried again.
    inserted.Run();
    // The default name contains the id, which is known only after the insert: prefix "Player" and
    // id 42 give "Player42".
    connection
        .Query("UPDATE accounts SET name = ? WHERE id = ?",
               m_Config.File().new_account.name_prefix + std::to_string(id), id)
        .Run();
    // The welcome balance goes through ChangeCash so that the ledger accounts for it from the
    // first cent. With start_cash at 0, no ledger line is written.
    const Cents welcome = Money::FromConfig(m_Config.File().new_account.start_cash, "new_account start_cash");
    if (welcome > 0) {
        Accounts::ChangeCash(connection, id, welcome, now, "welcome", "");
    }
    return id;
}

// Energy is settled to the current time for the reply only. Nothing is saved, as this is a read
// transaction, so the stored state stays as it was.
ApiReply AccountEndpoints::Info(const ApiRequest& request) {
    return m_Db.Read([&](Connection& connection) {
        const AccountRecord account = Accounts::Load(connection, request.accountId);
        const Energy energy = m_Config.EnergyMeter();
        Protocol::GameInfoResponse info{Accounts::ToUserInfo(account, m_Config, request.now),
                                        energy.Info(energy.Settle(account.energy, request.now))};
        return ApiReply::Ok(info);
    });
}

// Copies out just the two limit texts and the ad settings. This path needs no login, so whatever
// is added here becomes readable by anyone.
ApiReply AccountEndpoints::Config(const ApiRequest&) {
    const ConfigFile& file = m_Config.File();
    return ApiReply::Ok(Protocol::GameConfigResponse{
        Protocol::GameWithdrawConfig{file.withdraw.description_limit_text, file.withdraw.dialog_limit_text},
        file.ad_config});
}

ApiReply AccountEndpoints::Logout(const ApiRequest& request) {
    return m_Db.Write([&](Connection& connection) {
        // Loaded before the update because the reply returns the device id, which the update
        // clears. With device_id NULL, the next login from that device creates a new account.
        const AccountRecord account = Accounts::Load(connection, request.accountId);
        // What identifies the player goes; the money history stays (without names), and so do
        // the addresses of gift cards still waiting to be sent, which the player has paid for.
        connection
            .Query("UPDATE accounts SET device_id = NULL, token_hash = NULL, name = '', avatar = '', "
                   "bind_account = NULL, bind_nick = '', removed_at = ? WHERE id = ?",
                   request.now, account.id)
            .Run();
        connection.Query("UPDATE feedback SET name = '', phone = '' WHERE account_id = ?", account.id).Run();
        connection
            .Query("UPDATE gift_cards SET name = '', email = '' WHERE account_id = ? AND status = 1",
                   account.id)
            .Run();
        return ApiReply::Ok(Protocol::LogoutResponse{account.deviceId});
    });
}

// Only content is mandatory; name and phone may be empty. Logout later blanks those two but leaves
// the content.
ApiReply AccountEndpoints::Feedback(const ApiRequest& request) {
    const std::string& content = request.fields.Text("content", 4000);
    const std::string& name = request.fields.Text("name", 200);
    const std::string& phone = request.fields.Text("phone", 200);
    if (content.empty()) {
        throw FieldError("field content is empty");
    }
    m_Db.Write([&](Connection& connection) {
        connection
            .Query("INSERT INTO feedback (account_id, at, name, phone, content) VALUES (?, ?, ?, ?, ?)",
                   request.accountId, request.now, name, phone, content)
            .Run();
    });
    return ApiReply::Ok(Protocol::FeedbackResponse{});
}

ApiReply AccountEndpoints::Bind(const ApiRequest& request) {
    const std::string& authCode = request.fields.Text("auth_code", 512);
    if (authCode.empty()) {
        throw FieldError("field auth_code is empty");
    }
    // The payment account is known only by a hash of its code: enough to tell two apart.
    const std::string accountKey = Engine::Sha256::HexDigest(authCode);
    // The ownership check and the update share a write transaction, so two accounts cannot bind
    // the same key at the same moment.
    return m_Db.Write([&](Connection& connection) {
        // Excluding the caller's own id lets a player bind the same key again, and skipping
        // removed rows keeps a closed account from holding on to it.
        Statement owner = connection.Query(
            "SELECT id FROM accounts WHERE bind_account = ? AND id != ? AND removed_at IS NULL", accountKey,
            request.accountId);
        if (owner.Step()) {
            return ApiReply::Fail(Protocol::ResultCode::AccountAlreadyBound, "该账号已被绑定");
        }
        // A display name made from the first four hex digits of the key: a hash starting 9f3a
        // gives "账户9f3a". Different keys can share a name, so it must not be used to identify an
        // account.
        const std::string nickName = "账户" + accountKey.substr(0, 4);
        connection
            .Query("UPDATE accounts SET bind_account = ?, bind_nick = ? WHERE id = ?", accountKey, nickName,
                   request.accountId)
            .Run();
        return ApiReply::Ok(Protocol::BindResponse{nickName, ""});
    });
}

ApiReply AccountEndpoints::Sign(const ApiRequest&) {
    return ApiReply::Ok(Protocol::SignResponse{Engine::SecureRandom::Alphanumeric(TokenLength)});
}

} // namespace Tesselle::GameServer
