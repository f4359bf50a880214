/*
 * Runs one prepared SQLite statement through its cycle of binding, stepping, reading columns and
 * resetting, and turns SQLite's error codes into DatabaseError. Parameters count from 1, columns
 * from 0, and column values belong to the row of the latest Step.
 */
#include "server/SqliteQuery.h"

#include "server/DatabaseError.h"

#include <sqlite3.h>

namespace Tesselle::GameServer {

namespace {

// The message is the connection's latest error, so it must be read before another call on that
// connection replaces it.
[[noreturn]] void Fail(sqlite3_stmt* statement) {
    throw DatabaseError(std::string("SQLite: ") + sqlite3_errmsg(sqlite3_db_handle(statement)));
}

void Check(sqlite3_stmt* statement, int result) {
    if (result != SQLITE_OK) {
        Fail(statement);
    }
}

} // namespace

SqliteQuery::~SqliteQuery() {
    sqlite3_finalize(m_Statement);
}

void SqliteQuery::Bind(int index, std::int64_t value) {
    Check(m_Statement, sqlite3_bind_int64(m_Statement, index, value));
}

void SqliteQuery::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may be gone before Step.
    Check(m_Statement, sqlite3_bind_text(m_Statement, index, value.data(), static_cast<int>(value.size()),
                                         SQLITE_TRANSIENT));
}

void SqliteQuery::BindNull(int index) {
    Check(m_Statement, sqlite3_bind_null(m_Statement, index));
}

bool SqliteQuery::Step() {
    const int result = sqlite3_step(m_Statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    Fail(m_Statement);
}

std::int64_t SqliteQuery::Int(int column) const {
    return sqlite3_column_int64(m_Statement, column);
}

std::string SqliteQuery::Text(int column) const {
    // The text is fetched before its byte count, because the fetch may convert the value and
    // change its length. NULL becomes an empty string; IsNull tells the two apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_Statement, column)))
                : std::string();
}

bool SqliteQuery::IsNull(int column) const {
    return sqlite3_column_type(m_Statement, column) == SQLITE_NULL;
}

void SqliteQuery::Reset() noexcept {
    // The result is ignored because sqlite3_reset only repeats the failure of the last step.
    // Bindings survive a reset, so they are cleared separately.
    sqlite3_reset(m_Statement);
    sqlite3_clear_bindings(m_Statement);
}

} // namespace Tesselle::GameServer
