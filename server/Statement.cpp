#include "server/Statement.h"

#include "server/DatabaseError.h"

#include <sqlite3.h>

#include <utility>

namespace Tesselle::GameServer {

namespace {

void Check(sqlite3_stmt* statement, int result) {
    if (result != SQLITE_OK) {
        throw DatabaseError(std::string("SQLite: ") + sqlite3_errmsg(sqlite3_db_handle(statement)));
    }
}

} // namespace

Statement::~Statement() {
    if (m_Statement) {
        sqlite3_reset(m_Statement);
        sqlite3_clear_bindings(m_Statement);
    }
}

Statement::Statement(Statement&& other) noexcept : m_Statement(std::exchange(other.m_Statement, nullptr)) {}

void Statement::Bind(int index, std::int64_t value) {
    Check(m_Statement, sqlite3_bind_int64(m_Statement, index, value));
}

void Statement::Bind(int index, std::string_view value) {
    Check(m_Statement, sqlite3_bind_text(m_Statement, index, value.data(), static_cast<int>(value.size()),
                                         SQLITE_TRANSIENT));
}

void Statement::Bind(int index, std::nullopt_t) {
    Check(m_Statement, sqlite3_bind_null(m_Statement, index));
}

bool Statement::Step() {
    const int result = sqlite3_step(m_Statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    throw DatabaseError(std::string("SQLite: ") + sqlite3_errmsg(sqlite3_db_handle(m_Statement)));
}

void Statement::Run() {
    while (Step()) {
    }
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(m_Statement, column);
}

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_Statement, column)))
                : std::string();
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(m_Statement, column) == SQLITE_NULL;
}

} // namespace Tesselle::GameServer
