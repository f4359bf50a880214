#pragma once

#include "server/Connection.h"
#include "server/PostgresQuery.h"

#include <memory>
#include <string>
#include <unordered_map>

struct pg_conn;

namespace Tesselle::GameServer {

// One connection to a PostgreSQL server, with the statements it prepared. Writes run
// SERIALIZABLE: PostgreSQL then refuses (RetryableConflict) any transaction that would not have
// had the same outcome one after the other, across every process that shares the database.
class PostgresConnection : public Connection {
public:
    // `address`: a libpq connection URI. Its password, if any, never reaches a message.
    explicit PostgresConnection(const std::string& address);
    ~PostgresConnection() override;

    void Execute(const std::string& sql) override;
    void Begin(TransactionKind kind) override;
    void Rollback() noexcept override;
    bool IsUsable() const override;
    SqlDialect Dialect() const override { return SqlDialect::Postgres; }

protected:
    PreparedQuery& Prepare(const std::string& sql) override;

private:
    pg_conn* m_Connection = nullptr;
    std::unordered_map<std::string, std::unique_ptr<PostgresQuery>> m_Statements;
};

} // namespace Tesselle::GameServer
