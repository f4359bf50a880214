#include "server/SqliteConnection.h"

#include "server/DatabaseError.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

namespace Tesselle::GameServer {

namespace {
constexpr int BusyTimeoutMs = 5000;
}

SqliteConnection::SqliteConnection(const std::string& file) {
    const int result = sqlite3_open_v2(
        file.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        const std::string message = m_Db ? sqlite3_errmsg(m_Db) : sqlite3_errstr(result);
        sqlite3_close(m_Db);
        throw DatabaseError("cannot open the database " + file + ": " + message);
    }
    // Another process (a second server, a backup) may hold the write lock for a moment.
    sqlite3_busy_timeout(m_Db, BusyTimeoutMs);
    Execute("PRAGMA journal_mode=WAL");
    // Not kept in the file: every connection sets it. With WAL, NORMAL never corrupts the
    // database; a power cut may lose the last commits, not tear one.
    Execute("PRAGMA synchronous=NORMAL");
    Execute("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
    m_Statements.clear();
    sqlite3_close(m_Db);
}

void SqliteConnection::Execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_Db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(m_Db);
        sqlite3_free(error);
        throw DatabaseError("SQLite: " + message);
    }
}

void SqliteConnection::Begin(TransactionKind kind) {
    Execute(kind == TransactionKind::Read ? "BEGIN" : "BEGIN IMMEDIATE");
}

void SqliteConnection::Rollback() noexcept {
    // SQLite ends some failed transactions by itself; then there is nothing left to roll back.
    if (sqlite3_get_autocommit(m_Db)) {
        return;
    }
    if (sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Engine::Log::Error(std::string("SQLite rollback failed: ") + sqlite3_errmsg(m_Db));
    }
}

PreparedQuery& SqliteConnection::Prepare(const std::string& sql) {
    if (const auto it = m_Statements.find(sql); it != m_Statements.end()) {
        return *it->second;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(m_Db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK) {
        throw DatabaseError("SQLite: " + std::string(sqlite3_errmsg(m_Db)) + " in: " + sql);
    }
    return *m_Statements.emplace(sql, std::make_unique<SqliteQuery>(statement)).first->second;
}

} // namespace Tesselle::GameServer
