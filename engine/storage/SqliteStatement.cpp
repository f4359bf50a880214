/*
 * Wraps a prepared SQLite statement so that it is finalized with its object and errors become
 * exceptions. A caller binds values, then either calls Run, or calls Step and reads columns while
 * it returns true. Run ends with Reset, which makes the statement ready for new bindings.
 */
#include "engine/storage/SqliteStatement.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace Engine {

// Works without a connection by falling back to the generic text for the code. The low byte of an
// extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 & 0xff gives 10,
// SQLITE_IOERR.
std::string SqliteErrorText(sqlite3* db, int code) {
    const char* message = db ? sqlite3_errmsg(db) : nullptr;
    std::string text = message && *message ? message : sqlite3_errstr(code);
    // "disk I/O error" alone does not tell a full disk from a lost permission.
    if ((code & 0xff) != SQLITE_IOERR || !db)
        return text;
    if (int systemError = sqlite3_system_errno(db); systemError != 0)
        return text + " (" + std::strerror(systemError) + ")";
    if (sqlite3_extended_errcode(db) == SQLITE_IOERR_WRITE)
        return text + " (a write failed: the disk may be full)";
    return text;
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : m_Db(db) {
    // The length is passed along, so `sql` need not end in NUL. If preparing fails, m_Statement
    // stays null and the throw leaks nothing, although the destructor will not run.
    int code = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                  &m_Statement, nullptr);
    if (code != SQLITE_OK)
        Fail(code);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_Statement);
}

SqliteStatement& SqliteStatement::BindInt(int index, std::int64_t value) {
    if (int code = sqlite3_bind_int64(m_Statement, index, value); code != SQLITE_OK)
        Fail(code);
    return *this;
}

SqliteStatement& SqliteStatement::BindDouble(int index, double value) {
    if (int code = sqlite3_bind_double(m_Statement, index, value); code != SQLITE_OK)
        Fail(code);
    return *this;
}

SqliteStatement& SqliteStatement::BindText(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so `value` may go away before
    // the statement runs.
    int code =
        sqlite3_bind_text64(m_Statement, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK)
        Fail(code);
    return *this;
}

bool SqliteStatement::Step() {
    int code = sqlite3_step(m_Statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // Reset now, so the failed statement does not hold the database busy; the message is
    // read first, as the reset may replace it.
    std::runtime_error failure(Message(code));
    sqlite3_reset(m_Statement);
    throw failure;
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    Reset();
}

void SqliteStatement::Reset() {
    // The result is ignored because sqlite3_reset only repeats an error of the last step. It also
    // keeps the bindings, hence the separate clear, after which unbound parameters are NULL.
    sqlite3_reset(m_Statement);
    sqlite3_clear_bindings(m_Statement);
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(m_Statement, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(m_Statement, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // Bytes, not a C string: a stored text may hold NUL characters.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(m_Statement, column));
    // Asked after the blob call, so that the size matches the form of the value just fetched. A
    // NULL or empty value may give a null pointer, which becomes an empty string.
    int size = sqlite3_column_bytes(m_Statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::string SqliteStatement::Message(int code) const {
    return SqliteErrorText(m_Db, code);
}

void SqliteStatement::Fail(int code) const {
    throw std::runtime_error(Message(code));
}

} // namespace Engine
