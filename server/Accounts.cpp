/*
 * Reads and changes account rows through the connection it is given, without opening a
 * transaction. The finders turn a token or device id into an account id, Load turns an id into a
 * full record, and ToUserInfo shapes that record for the client. Cash moves through ChangeCash,
 * whose ledger lines are what SumToday and CountToday read for one kind within the current UTC
 * day.
 */
#include "server/Accounts.h"

#include "server/DatabaseError.h"

#include "engine/crypto/Sha256.h"

namespace Tesselle::GameServer {

namespace {

// Expects the id in the first column and reads only the first row; no row means no account.
std::optional<std::int64_t> FindId(Statement statement) {
    if (!statement.Step()) {
        return std::nullopt;
    }
    return statement.Int(0);
}

// Rounds down to midnight UTC: 1700000000 % 86400 is 80000, giving 1699920000. It relies on now
// being seconds since 1970 and not negative.
std::int64_t DayStart(std::int64_t now) {
    return now - now % Accounts::SecondsPerDay;
}

} // namespace

// Columns are read by position, so the SELECT list and the indexes below must change together.
// Removed and banned accounts are loaded too; callers that care must check.
AccountRecord Accounts::Load(Connection& connection, std::int64_t id) {
    Statement row = connection.Query(
        "SELECT id, device_id, invite_code, name, avatar, level, cash_cents, sp, sp_cd_end, sp_add_day, "
        "sp_add_count, slot_milestone, slot_wins, last_pass_at, pocket_level, first_login_time, invited_by, "
        "bind_account, bind_nick, removed_at FROM accounts WHERE id = ?",
        id);
    // Callers pass an id they have already resolved, so a missing row is an error and not an empty
    // result.
    if (!row.Step()) {
        throw DatabaseError("account " + std::to_string(id) + " vanished");
    }
    AccountRecord account;
    account.id = row.Int(0);
    account.deviceId = row.Text(1);
    account.inviteCode = row.Text(2);
    account.name = row.Text(3);
    account.avatar = row.Text(4);
    account.level = static_cast<int>(row.Int(5));
    account.cash = row.Int(6);
    account.energy = {static_cast<int>(row.Int(7)), row.Int(8)};
    account.spAddDay = row.Int(9);
    account.spAddCount = static_cast<int>(row.Int(10));
    account.slotMilestone = static_cast<int>(row.Int(11));
    account.slotWins = static_cast<int>(row.Int(12));
    account.lastPassAt = row.Int(13);
    // NULL is kept apart from 0: the optional stays empty when the column was never set.
    if (!row.IsNull(14)) {
        account.pocketLevel = static_cast<int>(row.Int(14));
    }
    account.firstLoginTime = row.Int(15);
    if (!row.IsNull(16)) {
        account.invitedBy = row.Int(16);
    }
    if (!row.IsNull(17)) {
        account.bindAccount = row.Text(17);
    }
    account.bindNick = row.Text(18);
    account.removed = !row.IsNull(19);
    return account;
}

// Hashes the presented token and looks for the digest. Removed and banned accounts do not match,
// so a ban also ends a session already under way.
std::optional<std::int64_t> Accounts::FindByToken(Connection& connection, const std::string& token) {
    return FindId(
        connection.Query("SELECT id FROM accounts WHERE token_hash = ? AND removed_at IS NULL AND banned = 0",
                         Engine::Sha256::HexDigest(token)));
}

// Banned accounts are still found, which lets Login refuse them instead of creating a second
// account for the device.
std::optional<std::int64_t> Accounts::FindByDevice(Connection& connection, const std::string& deviceId) {
    return FindId(
        connection.Query("SELECT id FROM accounts WHERE device_id = ? AND removed_at IS NULL", deviceId));
}

// Returns the new balance. With 500 cents stored and a delta of -200, the row becomes 300 and the
// ledger line holds -200 and 300. The update, the read and the insert need one transaction, or the
// recorded balance could include another change.
Cents Accounts::ChangeCash(Connection& connection, std::int64_t accountId, Cents delta, std::int64_t now,
                           const std::string& kind, const std::string& detail) {
    connection.Query("UPDATE accounts SET cash_cents = cash_cents + ? WHERE id = ?", delta, accountId).Run();
    Statement balance = connection.Query("SELECT cash_cents FROM accounts WHERE id = ?", accountId);
    balance.Step();
    const Cents after = balance.Int(0);
    connection
        .Query("INSERT INTO ledger (account_id, at, kind, amount_cents, balance_cents, detail) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               accountId, now, kind, delta, after, detail)
        .Run();
    return after;
}

// Amounts are signed, so negative lines lower the sum. COALESCE turns the NULL that SUM gives for
// no rows into 0.
Cents Accounts::SumToday(Connection& connection, std::int64_t accountId, const std::string& kind,
                         std::int64_t now) {
    Statement sum = connection.Query(
        "SELECT COALESCE(SUM(amount_cents), 0) FROM ledger WHERE account_id = ? AND kind = ? AND at >= ?",
        accountId, kind, DayStart(now));
    sum.Step();
    return sum.Int(0);
}

// Counts ledger lines whatever their amount or sign.
int Accounts::CountToday(Connection& connection, std::int64_t accountId, const std::string& kind,
                         std::int64_t now) {
    Statement count =
        connection.Query("SELECT COUNT(*) FROM ledger WHERE account_id = ? AND kind = ? AND at >= ?",
                         accountId, kind, DayStart(now));
    count.Step();
    return static_cast<int>(count.Int(0));
}

// Writes the energy count and its cdEnd together, since the two only make sense as a pair.
void Accounts::SaveEnergy(Connection& connection, std::int64_t accountId, EnergyState energy) {
    connection
        .Query("UPDATE accounts SET sp = ?, sp_cd_end = ? WHERE id = ?", energy.sp, energy.cdEnd, accountId)
        .Run();
}

// The limit is exclusive: with new_user_days at 3, the player is new up to 259199 seconds after
// the first login and no longer at 259200.
bool Accounts::IsNewUser(const AccountRecord& account, const ServerConfig& config, std::int64_t now) {
    return now - account.firstLoginTime <
           static_cast<std::int64_t>(config.File().withdraw.new_user_days) * SecondsPerDay;
}

// Fields not set here, token among them, keep the record's defaults. Login adds the token itself.
Protocol::UserInfo Accounts::ToUserInfo(const AccountRecord& account, const ServerConfig& config,
                                        std::int64_t now) {
    Protocol::UserInfo info;
    info.name = account.name;
    info.avatar = account.avatar;
    info.level = account.level;
    info.cash = Money::ToFloat(account.cash);
    info.first_login_time = static_cast<int>(account.firstLoginTime);
    info.user_type = IsNewUser(account, config, now) ? 1 : 0;
    info.invite_code = account.inviteCode;
    info.can_be_invite = account.invitedBy ? 1 : 0;
    return info;
}

} // namespace Tesselle::GameServer
