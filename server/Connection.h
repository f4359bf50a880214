#pragma once

#include "server/Statement.h"

#include <memory>
#include <string>

namespace Tesselle::GameServer {

// The SQL the stores differ in, for the few places (the schema) that must say it twice.
enum class SqlDialect { Sqlite, Postgres };

// What a transaction is for; each store begins it its own way.
enum class TransactionKind {
    // A consistent snapshot; nothing is written.
    Read,
    // Checks and the changes that depend on them, as if no other write ran at the same time.
    Write,
    // The schema's migrations: one server at a time, across processes.
    Schema,
};

// One connection to the server's store, with its cache of prepared statements. Used by one
// thread at a time (the Database hands it out). Statements are written once, in the SQL both
// stores speak, with `?` for each parameter.
class Connection {
public:
    // A SQLite file, or a PostgreSQL server for a "postgresql://" or "postgres://" address.
    static std::unique_ptr<Connection> Open(const std::string& location);
    static bool IsPostgres(const std::string& location);

    virtual ~Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The cached statement for `sql`, with `values` bound to its parameters. One statement text
    // serves one query at a time: finish stepping it before querying the same text again.
    template <class... Values> Statement Query(const std::string& sql, const Values&... values) {
        Statement statement(Prepare(sql));
        statement.BindAll(values...);
        return statement;
    }
    // Runs statements with no parameters and no rows (transaction control, schema).
    virtual void Execute(const std::string& sql) = 0;
    virtual void Begin(TransactionKind kind) = 0;
    void Commit() { Execute("COMMIT"); }
    // Ends a failed transaction. Never throws, so the failure that caused it is the one that
    // propagates; a rollback that fails too is logged.
    virtual void Rollback() noexcept = 0;
    // False once the connection is lost; the pool then opens a new one.
    virtual bool IsUsable() const = 0;
    virtual SqlDialect Dialect() const = 0;

protected:
    Connection() = default;
    virtual PreparedQuery& Prepare(const std::string& sql) = 0;
};

} // namespace Tesselle::GameServer
