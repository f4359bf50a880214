#pragma once

#include "server/Connection.h"
#include "server/SqliteQuery.h"

#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;

namespace Tesselle::GameServer {

// One SQLite connection in WAL mode with its cache of prepared statements.
class SqliteConnection : public Connection {
public:
    explicit SqliteConnection(const std::string& file);
    ~SqliteConnection() override;

    void Execute(const std::string& sql) override;
    // Writes and migrations start with BEGIN IMMEDIATE: the write lock is taken before the
    // first read, so no two of them ever read the same balance.
    void Begin(TransactionKind kind) override;
    void Rollback() noexcept override;
    bool IsUsable() const override { return true; }
    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }

protected:
    PreparedQuery& Prepare(const std::string& sql) override;

private:
    sqlite3* m_Db = nullptr;
    std::unordered_map<std::string, std::unique_ptr<SqliteQuery>> m_Statements;
};

} // namespace Tesselle::GameServer
