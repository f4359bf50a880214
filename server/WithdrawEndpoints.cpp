/*
 * Answers which amounts an account may withdraw, how far its invitation task is, and the
 * withdrawal itself. Info and Limit only read, each in one read transaction. Withdraw repeats the
 * rules behind both answers inside a write transaction, then debits the cash and records the
 * withdrawal. Those recorded rows are what later enforce one withdrawal a day and one use of each
 * new-user amount.
 */
#include "server/WithdrawEndpoints.h"

#include "server/Accounts.h"

namespace Tesselle::GameServer {

namespace {
constexpr int NewUserType = 1;
}

// The table keeps handlers that point to this object, so it must outlive their use.
void WithdrawEndpoints::Register(EndpointTable& table) {
    table.Add("/v1/withdraw/info", Login::Required, Effect::ReadOnly,
              [this](const ApiRequest& r) { return Info(r); });
    table.Add("/v1/withdraw/limit", Login::Required, Effect::ReadOnly,
              [this](const ApiRequest& r) { return Limit(r); });
    table.Add("/v1/withdraw/alipay", Login::Required, Effect::Writes,
              [this](const ApiRequest& r) { return Withdraw(r); });
}

WithdrawEndpoints::InviteProgress WithdrawEndpoints::Progress(Connection& connection,
                                                              std::int64_t accountId) const {
    // Counts the accounts this one invited that are not removed, and those among them whose cash
    // reaches the standard. With a standard of 100 cents and invited accounts at 50, 100 and 300,
    // the result is 3 invited and 2 at standard. SUM over no rows is NULL, hence the COALESCE to
    // 0.
    Statement counts = connection.Query(
        "SELECT COUNT(*), COALESCE(SUM(CASE WHEN cash_cents >= ? THEN 1 ELSE 0 END), 0) FROM accounts "
        "WHERE invited_by = ? AND removed_at IS NULL",
        m_Config.InviteStandardCash(), accountId);
    // An aggregate without GROUP BY yields exactly one row, so the result of Step needs no check.
    counts.Step();
    return {static_cast<int>(counts.Int(0)), static_cast<int>(counts.Int(1))};
}

bool WithdrawEndpoints::NewUserAmountUsable(Connection& connection, const AccountRecord& account, int itemId,
                                            std::int64_t now) const {
    // The query runs only for a new user. A withdrawal of this item on any day uses it up. The
    // temporary Statement resets the cached query before returning, so Offer can call this again
    // for the next item.
    return Accounts::IsNewUser(account, m_Config, now) &&
           !connection
                .Query("SELECT 1 FROM withdrawals WHERE account_id = ? AND item_id = ?", account.id, itemId)
                .Step();
}

std::vector<Protocol::WithDrawItemInfo>
WithdrawEndpoints::Offer(Connection& connection, const AccountRecord& account, std::int64_t now) const {
    std::vector<Protocol::WithDrawItemInfo> offer;
    // Each item is a copy, because its text is overwritten below and the shared config must stay
    // as it is.
    for (Protocol::WithDrawItemInfo item : m_Config.File().withdraw.items) {
        if (item.type == NewUserType && !NewUserAmountUsable(connection, account, item.id, now)) {
            continue;
        }
        item.text = item.amount;
        offer.push_back(item);
    }
    return offer;
}

ApiReply WithdrawEndpoints::Info(const ApiRequest& request) {
    return m_Db.Read([&](Connection& connection) {
        const AccountRecord account = Accounts::Load(connection, request.accountId);
        return ApiReply::Ok(Protocol::WithDrawInfoResponse{account.bindAccount ? 1 : 0, account.bindNick, "",
                                                           Offer(connection, account, request.now)});
    });
}

ApiReply WithdrawEndpoints::Limit(const ApiRequest& request) {
    const int id = request.fields.Int("id");
    const Protocol::WithDrawItemInfo* item = m_Config.FindWithdrawItem(id);
    if (!item) {
        return ApiReply::Fail(Protocol::ResultCode::UnknownItem,
                              "no withdrawal amount " + std::to_string(id));
    }
    return m_Db.Read([&](Connection& connection) {
        const InviteProgress progress = Progress(connection, request.accountId);
        // A limit of 0 means the amount has no invitation task and counts as complete at once.
        // Otherwise, with 3 invites required, 2 at standard give 0 and 3 give 1; the counts are
        // sent either way.
        const bool complete =
            item->limit == 0 || progress.standard >= m_Config.File().withdraw.invites_required;
        return ApiReply::Ok(Protocol::LimitResponse{complete ? 1 : 0, progress.invited, progress.standard});
    });
}

ApiReply WithdrawEndpoints::Withdraw(const ApiRequest& request) {
    const int id = request.fields.Int("id");
    const Protocol::WithDrawItemInfo* item = m_Config.FindWithdrawItem(id);
    if (!item) {
        return ApiReply::Fail(Protocol::ResultCode::UnknownItem,
                              "no withdrawal amount " + std::to_string(id));
    }
    const Cents amount = ServerConfig::AmountOf(*item);
    // The integer division gives the number of whole days since 1970, so the day changes at
    // midnight UTC, not 24 hours after the last withdrawal.
    const std::int64_t today = request.now / Accounts::SecondsPerDay;
    // All checks and the payment in one write transaction: of two identical requests in flight
    // the second one finds the first one's withdrawal of today.
    return m_Db.Write([&](Connection& connection) {
        // The order of the checks decides which refusal a player sees when several apply: binding,
        // once a day, new user, invitations, then cash.
        const AccountRecord account = Accounts::Load(connection, request.accountId);
        if (!account.bindAccount) {
            return ApiReply::Fail(Protocol::ResultCode::NotBound, "请先绑定支付宝账号");
        }
        if (connection.Query("SELECT 1 FROM withdrawals WHERE account_id = ? AND day = ?", account.id, today)
                .Step()) {
            return ApiReply::Fail(Protocol::ResultCode::WithdrawOncePerDay, "一天只能提现一次");
        }
        // Info leaves out amounts that can no longer be used, but the id comes from the request,
        // so the rule is checked again here.
        if (item->type == NewUserType && !NewUserAmountUsable(connection, account, item->id, request.now)) {
            return ApiReply::Fail(Protocol::ResultCode::WithdrawNewUserOnly, "新用户专享");
        }
        if (item->limit != 0 &&
            Progress(connection, account.id).standard < m_Config.File().withdraw.invites_required) {
            return ApiReply::Fail(Protocol::ResultCode::WithdrawTaskUnfinished, "未完成任务");
        }
        if (account.cash < amount) {
            return ApiReply::Fail(Protocol::ResultCode::WithdrawCashShort, "现金不足");
        }
        // Takes the amount and returns the new balance for the reply. An account with exactly the
        // amount passes the check above and ends at 0.
        const Cents cash = Accounts::ChangeCash(connection, account.id, -amount, request.now, "withdraw",
                                                "item " + std::to_string(item->id));
        // The unique (account, day) index is the last line of defence for once a day.
        connection
            .Query(
                "INSERT INTO withdrawals (account_id, item_id, amount_cents, at, day) VALUES (?, ?, ?, ?, ?)",
                account.id, item->id, amount, request.now, today)
            .Run();
        // The offer is built after the insert and on the same connection, so a new-user amount
        // used just now is already missing from it.
        return ApiReply::Ok(
            Protocol::WithDrawResponse{Money::ToFloat(cash), Offer(connection, account, request.now)});
    });
}

} // namespace Tesselle::GameServer
