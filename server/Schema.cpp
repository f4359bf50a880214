/*
 * Lays out the SQLite tables and records their version in the database file. Create reads the
 * stored number first, refuses one above its own, then creates what is absent and writes the
 * number. The unique columns device_id, token_hash and bind_account may be NULL, and SQLite lets
 * many rows hold NULL there, so cleared accounts do not collide. The unique pair of account and
 * day limits withdrawals to one per account and day.
 */
#include "server/Schema.h"

#include "server/DatabaseError.h"

namespace Tesselle::GameServer {

namespace {

// Compared with the number stored in the file; raising it makes servers with a lower number refuse
// the database.
constexpr int Version = 1;

// A removed account keeps its row (its invite code stays taken and its money history stays
// whole) with everything that identifies the player cleared.
constexpr const char* Tables = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY,
    device_id TEXT UNIQUE,
    token_hash TEXT UNIQUE,
    invite_code TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    avatar TEXT NOT NULL DEFAULT '',
    level INTEGER NOT NULL DEFAULT 0 CHECK (level >= 0),
    cash_cents INTEGER NOT NULL DEFAULT 0 CHECK (cash_cents >= 0),
    sp INTEGER NOT NULL,
    sp_cd_end INTEGER NOT NULL DEFAULT 0,
    sp_add_day INTEGER NOT NULL DEFAULT 0,
    sp_add_count INTEGER NOT NULL DEFAULT 0,
    slot_milestone INTEGER NOT NULL DEFAULT 0,
    slot_wins INTEGER NOT NULL DEFAULT 0,
    last_pass_at INTEGER NOT NULL DEFAULT 0,
    pocket_level INTEGER,
    first_login_time INTEGER NOT NULL,
    invited_by INTEGER REFERENCES accounts(id),
    bind_account TEXT UNIQUE,
    bind_nick TEXT NOT NULL DEFAULT '',
    banned INTEGER NOT NULL DEFAULT 0,
    removed_at INTEGER
);
CREATE INDEX IF NOT EXISTS accounts_invited_by ON accounts(invited_by);

CREATE TABLE IF NOT EXISTS ledger (
    id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    at INTEGER NOT NULL,
    kind TEXT NOT NULL,
    amount_cents INTEGER NOT NULL,
    balance_cents INTEGER NOT NULL CHECK (balance_cents >= 0),
    detail TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ledger_account_kind_at ON ledger(account_id, kind, at);

CREATE TABLE IF NOT EXISTS withdrawals (
    id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    item_id INTEGER NOT NULL,
    amount_cents INTEGER NOT NULL CHECK (amount_cents > 0),
    at INTEGER NOT NULL,
    day INTEGER NOT NULL,
    status TEXT NOT NULL DEFAULT 'pending_payout',
    UNIQUE (account_id, day)
);

CREATE TABLE IF NOT EXISTS gift_cards (
    id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    card_id INTEGER NOT NULL,
    card_name TEXT NOT NULL,
    card_link TEXT NOT NULL,
    card_type INTEGER NOT NULL,
    name TEXT NOT NULL,
    email TEXT NOT NULL,
    value_cents INTEGER NOT NULL,
    price_cents INTEGER NOT NULL,
    ordered_at INTEGER NOT NULL,
    status INTEGER NOT NULL DEFAULT 0,
    claim_code TEXT UNIQUE,
    issued_at INTEGER
);
CREATE INDEX IF NOT EXISTS gift_cards_account ON gift_cards(account_id);

CREATE TABLE IF NOT EXISTS feedback (
    id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    at INTEGER NOT NULL,
    name TEXT NOT NULL,
    phone TEXT NOT NULL,
    content TEXT NOT NULL
);
)sql";

} // namespace

void Schema::Create(Connection& connection) {
    Statement version = connection.Query("PRAGMA user_version");
    version.Step();
    // SQLite reports 0 where the number was never set, so a new file passes the check below.
    const std::int64_t found = version.Int(0);
    // Checked before any table is touched: with Version 1, a stored 2 throws while 0 and 1 go on.
    if (found > Version) {
        throw DatabaseError("the database was written by a newer server (schema " + std::to_string(found) +
                            ")");
    }
    // Each statement has IF NOT EXISTS, so running this on an existing database keeps its tables
    // and rows. It also means that a column edited in the text above does not reach a table that
    // already exists.
    connection.Execute(Tables);
    connection.Execute(("PRAGMA user_version=" + std::to_string(Version)).c_str());
}

} // namespace Tesselle::GameServer
